/*
 * Three servers check that a request is one of theirs, write it to their own `ReportLog` and
 * answer only once it is kept. The conversion tracker goes further: a `storeEvent` stores a
 * referral under device and target game, and a later `startEvent` with the same pair reads it
 * back. The referrals have a state file of their own, apart from the log.
 */
#include "localservices/publisher/telemetry_services.hpp"

#include <nlohmann/json.hpp>

namespace localservices {
namespace {

constexpr std::string_view kTrackerPrefix = "/tracker/conversionTracker/api-2_0/";
/// Like the reports: a device that came through an offer starts the other game soon after, if ever.
constexpr std::size_t kReferralsKept = 300;

std::filesystem::path GetLogFile(const Folders& folders, std::string_view name) {
    return folders.state / "reports" / (std::string(name) + ".json");
}

Response Acknowledge() {
    return {Status::Ok, "text/plain; charset=utf-8", "ok"};
}

// A report that was not kept is answered with an error, so the sender can tell that it was lost.
Response KeepOrFail(ReportLog& log, const Request& request) {
    const Status kept = log.Keep(request);
    return kept == Status::Ok ? Acknowledge() : ReportLog::Refuse(kept);
}

/// Where a device was sent from, by device and the game it was sent to.
std::string GetReferralKey(const std::string& trackingId, const std::string& target) {
    // With the target in the key, one device can have a referral for each game it was sent to.
    return trackingId + " " + target;
}

/// Keeps the newest referral last, and drops the oldest ones beyond the count and the bytes that are kept,
/// so that the file, and with it the cost of each event, stays bounded.
void KeepReferral(Json& referrals, const std::string& key, Json referral) {
    // Assigning to a key that is already there would leave it in its old place, so it is taken out
    // first and goes in again as the newest.
    referrals.erase(key);
    referrals[key] = std::move(referral);
    std::size_t bytes = 0;
    std::size_t kept = 0;
    for (auto entry = referrals.end(); entry != referrals.begin();) {
        --entry;
        // The 4 stands for the two quotes around the key, the colon and the comma.
        bytes += entry.key().size() + DumpJson(entry.value()).size() + 4;
        // `entry` is the first one too many, counted from the newest, and goes together with all
        // before it. With 301 referrals the count passes 300 at the very first entry, so just that
        // one is dropped. Erasing ends the walk, since the iterators may no longer be valid.
        if (++kept > kReferralsKept || bytes > ReportLog::kMostBytes) {
            referrals.erase(referrals.begin(), std::next(entry));
            return;
        }
    }
}

}  // namespace

AnalyticsCollectionService::AnalyticsCollectionService(const Folders& folders)
    : log_(GetLogFile(folders, "analytics")) {}

Response AnalyticsCollectionService::Handle(const Request& request) {
    if (!request.IsPost("/collect")) return Response::NotFound();
    // `GetField` gives an empty string for a missing field, so missing and empty are refused
    // alike.
    for (const char* required : {"v", "tid", "cid", "t"}) {
        if (request.GetField(required).empty())
            return Response::Refuse(Status::BadRequest, "the hit is incomplete");
    }
    return KeepOrFail(log_, request);
}

AffiliateService::AffiliateService(const Folders& folders) : log_(GetLogFile(folders, "affiliate")) {}

Response AffiliateService::Handle(const Request& request) {
    if (!request.IsGet("/analytics/affiliate.php")) return Response::NotFound();
    return KeepOrFail(log_, request);
}

ConversionTrackerService::ConversionTrackerService(const Folders& folders)
    : log_(GetLogFile(folders, "conversions")), referrals_(folders.state / "conversion_referrals.json") {}

Response ConversionTrackerService::Handle(const Request& request) {
    if (request.method != "GET" || !request.path.starts_with(kTrackerPrefix)) return Response::NotFound();
    const std::string event = request.path.substr(kTrackerPrefix.size());
    const std::string trackingId = request.GetField("trackingId");
    if (event != "startEvent" && event != "storeEvent") return Response::NotFound();
    if (trackingId.empty()) return Response::Refuse(Status::BadRequest, "there is no tracking id");
    // Logged before the referrals are touched. This also bounds a referral: its values come from
    // the request's fields, and a request above `kLongestReport` ends here.
    if (const Status kept = log_.Keep(request); kept != Status::Ok) return ReportLog::Refuse(kept);

    Json& referrals = referrals_.GetTable("referrals");
    if (event == "storeEvent") {
        const std::string target = request.GetField("targetBundleId");
        // Without a target there is no game to match a later start with, so the event is only
        // logged and still answered with ok.
        if (!target.empty()) {
            KeepReferral(referrals, GetReferralKey(trackingId, target),
                         {{"sourceId", request.GetField("sourceBundleId")},
                          {"splitGroup", request.GetField("splitGroup")},
                          {"imageName", request.GetField("imageName")},
                          {"trackerType", request.GetField("trackerType")}});
            if (!referrals_.TrySave())
                return Response::Refuse(Status::ServerError, "the referral was not kept");
        }
        return Response::FromJson({{"status", "ok"}});
    }

    const std::string target = request.GetField("targetBundleId");
    Json reply = {{"trackingId", trackingId}, {"targetId", target}};
    // The referral is not removed when it is found, so a repeated start gets the same source until
    // a newer `storeEvent` replaces it or it is trimmed away.
    if (const auto found = referrals.find(GetReferralKey(trackingId, target)); found != referrals.end()) {
        for (const char* name : {"sourceId", "splitGroup", "imageName", "trackerType"}) {
            // Empty values are left out of the reply, so a field that the `storeEvent` did not
            // carry is absent here, not blank.
            if (const std::string value = FindString(*found, name).value_or(""); !value.empty())
                reply[name] = value;
        }
    }
    return Response::FromJson(reply);
}

}  // namespace localservices
