/*
 * Reads the accepted version and the age mode from the segments of the path, and compares that
 * version with the current one, which is fixed when the service is created. Nothing is stored
 * here: the answer depends only on the path and `version_`.
 */
#include "localservices/publisher/terms_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/config.hpp"
#include "base/parse.hpp"

namespace localservices {
namespace {

/// Raise it when a page of `server/pages/legal` changes in substance: every player is then asked again.
constexpr int kTermsVersion = 1;
constexpr int kRequiredAge = 13;

constexpr std::string_view kPrefix = "/getLatest/";
constexpr std::size_t kFieldCount = 8;
// Counted from zero: in `/getLatest/a/1/c/d/e/f/g/ageGated` the accepted version is the `1`.
constexpr std::size_t kAcceptedVersionField = 1;

}  // namespace

// A setting that is missing or is not an integer falls back to `kTermsVersion`. It is read once,
// so a later change of the setting has no effect on this object.
TermsService::TermsService()
    : version_(ParseInteger(Config::Current().Get("terms.version", "")).value_or(kTermsVersion)) {}

Response TermsService::Handle(const Request& request) {
    if (request.method != "GET" || !request.path.starts_with(kPrefix)) return Response::NotFound();
    const auto fields = Split(std::string_view(request.path).substr(kPrefix.size()), "/");
    const auto accepted =
        fields.size() == kFieldCount ? ParseInteger(fields[kAcceptedVersionField]) : std::nullopt;
    // Past this point there are exactly `kFieldCount` fields, which `fields.back()` below relies
    // on.
    if (!accepted) return Response::Refuse(Status::BadRequest, "the path is not that of a terms request");

    // The other modes get an `ageRequired` of 0. Raising 0 to 1 in the reply means that a player
    // who sent 0 is not asked again at version 1 (1 < 1 is false), but is at version 2 (1 < 2).
    const bool asksForAge = fields.back() == "ageSensitive" || fields.back() == "ageGated";
    // A first request carries 0, and so does an acceptance that was made while this server was down.
    return Response::FromJson({{"requiresReaccept", std::max(*accepted, 1) < version_},
                               {"requiresTermsAccept", true},
                               {"realNameSensitive", false},
                               {"termsOfService", "http://legal.localhost/legal/terms"},
                               {"eula", "http://legal.localhost/legal/licence"},
                               {"privacyPolicy", "http://legal.localhost/legal/privacy"},
                               {"countryCode", "unknown"},
                               {"version", version_},
                               {"ageRequired", asksForAge ? kRequiredAge : 0},
                               {"ageFailureWaitTime", 600}});
}

}  // namespace localservices
