/*
 * Answers the game's requests about one incentive and keeps its status for each advertising id in
 * a state file. Handle logs a request, then picks the configuration, a status update or a dialog
 * page by the parts of its path. The three meet in the status: a page's link names an event,
 * AnswerStatus stores the matching status, and the next AnswerConfig for that id reports it.
 * LocalServices calls Handle under its lock, so the state needs none here.
 */
#include "localservices/publisher/incentives_service.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace localservices {
namespace {

constexpr std::string_view kPrefix = "/incentives/1.0/";
// Parts after kPrefix, the leading word included: config, device, library, game and advertising id
// make 5.
constexpr std::size_t kConfigFields = 5;
constexpr std::size_t kDialogFields = 6;
constexpr std::size_t kLongestId = 64;

/// What a page's link asks for, and the status that it gives the incentive.
struct StatusEvent {
    std::string_view event;
    std::string_view status;
};
// One entry differs in spelling: the link says criteriaMet, the state file and the configuration
// say criteria_met.
constexpr std::array<StatusEvent, 3> kStatusEvents = {
    {{"pending", "pending"}, {"criteriaMet", "criteria_met"}, {"awarded", "awarded"}}};

// An id becomes a key of the state file, so it must have 1 to 64 letters, digits or hyphens; a
// UUID of 36 characters passes. The cast is needed because std::isalnum is undefined for a
// negative char.
bool IsUsableId(std::string_view id) {
    const auto isAllowed = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    return !id.empty() && id.size() <= kLongestId && std::ranges::all_of(id, isAllowed);
}

// `status` is the event as the path spells it; when empty, the page has no link and `button` goes
// unused. The texts go in unescaped, so they must be ready HTML. The style sheet doubles its
// braces because fmt reads single ones as fields.
std::string MakePage(std::string_view title, std::string_view text, std::string_view status,
                     std::string_view button) {
    const std::string link =
        status.empty()
            ? std::string()
            : fmt::format(R"(<p><a class="go" href="incentives-http://incentives.localhost/incentives/1.0/)"
                          R"(status/{}">{}</a></p>)",
                          status, button);
    return fmt::format(R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>{0}</title><style>
body {{ background: transparent; color: #fff; font-family: sans-serif; text-align: center; margin: 0; }}
div {{ margin: 120px auto; width: 520px; padding: 32px; background: #23304a; border-radius: 18px; }}
h1 {{ font-size: 30px; margin: 0 0 16px; }} p {{ font-size: 20px; }}
a.go {{ display: inline-block; padding: 12px 28px; background: #2e9e5b; color: #fff; border-radius: 10px;
  text-decoration: none; }}
</style></head><body><div><h1>{0}</h1><p>{1}</p>{2}</div></body></html>)",
                       title, text, link);
}

}  // namespace

IncentivesService::IncentivesService(const Folders& folders)
    : state_(folders.state / "incentives.json"), log_(folders.state / "reports" / "incentives.json") {}

Response IncentivesService::Handle(const Request& request) {
    if (request.method != "GET" || !request.path.starts_with(kPrefix)) return Response::NotFound();
    const auto fields = Split(std::string_view(request.path).substr(kPrefix.size()), "/");
    if (fields.empty()) return Response::NotFound();
    // Comes before the choice of an answer, so requests refused below are logged too, and one that
    // cannot be logged changes no status.
    if (const Status kept = log_.Keep(request); kept != Status::Ok) return ReportLog::Refuse(kept);

    // Must precede the dialog test, which accepts 5 parts as well.
    if (fields[0] == "config" && fields.size() == kConfigFields)
        return AnswerConfig(std::string(fields.back()));
    if (fields[0] == "status" && fields.size() == 3)
        return AnswerStatus(std::string(fields[1]), std::string(fields[2]));
    // The group at the end may be empty.
    if (fields.size() == kDialogFields || fields.size() == kDialogFields - 1) return AnswerDialog(fields[0]);
    return Response::NotFound();
}

// An id without a stored status gets available, which no link can set. The award of 250 also
// stands in the dialog texts, so change them together.
Response IncentivesService::AnswerConfig(const std::string& advertisingId) {
    if (!IsUsableId(advertisingId)) return Response::Refuse(Status::BadRequest, "that is no advertising id");
    const std::string status = FindString(state_.GetTable("statuses"), advertisingId).value_or("available");
    return Response::FromJson({{"incentive",
                                {{"incentiveName", "Night Drive"},
                                 {"sourceAppId", "org.brellivantor.game"},
                                 {"destinationAppId", "org.brellivantor.incentivetest"},
                                 {"destinationStoreId", "1001"},
                                 {"trackingLink", "http://store.localhost/app/night-pack/id1001"},
                                 {"status", status}}},
                               {"config",
                                {{"telemetryStreams", "ev"},
                                 {"telemetryThrottle", 100},
                                 {"gameName", "Brellivantor"},
                                 {"splitGroupId", "night"},
                                 {"awardValue", 250}}}});
}

// Any of the three statuses may replace any other, as no order is enforced. Success is reported
// only once TrySave has succeeded.
Response IncentivesService::AnswerStatus(const std::string& event, const std::string& advertisingId) {
    const auto found = std::ranges::find(kStatusEvents, event, &StatusEvent::event);
    if (!IsUsableId(advertisingId) || found == kStatusEvents.end())
        return Response::Refuse(Status::BadRequest, "that is no status update");
    const std::string status(found->status);
    state_.GetTable("statuses")[advertisingId] = status;
    if (!state_.TrySave()) return Response::Refuse(Status::ServerError, "the status was not kept");
    return Response::FromJson({{"status", status}});
}

Response IncentivesService::AnswerDialog(std::string_view dialog) {
    const auto page = [](std::string_view title, std::string_view text, std::string_view status,
                         std::string_view button) {
        return Response{Status::Ok, "text/html; charset=utf-8", MakePage(title, text, status, button)};
    };
    if (dialog == "availableDialog")
        return page("Night Drive", "Play the test track and earn 250 coins here.", "pending",
                    "Get the test track");
    if (dialog == "pendingDialog")
        return page("Night Drive", "Finish the first night level to earn the reward.", "", "");
    if (dialog == "criteriaMetDialog")
        return page("Well driven!", "Your reward is waiting for you in Brellivantor.", "criteriaMet", "Done");
    if (dialog == "awardedDialog")
        return page("Your reward", "250 coins for your night drive.", "awarded", "Collect");
    return Response::NotFound();
}

}  // namespace localservices
