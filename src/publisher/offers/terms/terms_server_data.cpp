/*
 * Turns the terms configuration from JSON into a struct and back, for two sources with different
 * rules. A server reply is read like a stored record first and then has its gaps filled, so code
 * that gets it finds every optional set. A stored record keeps its gaps, and readers of it must
 * bring their own fallbacks.
 */
#include "publisher/offers/terms/terms_server_data.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {

std::string LegalDocument::GetDefaultUrl() const {
    return settings::kLegalUrl.Get() + defaultPath;
}

std::optional<TermsServerData> TermsServerData::FromReply(std::string_view body) {
    const auto reply = ParseJson(body);
    if (!reply || !reply->is_object()) return std::nullopt;

    TermsServerData data = FromArchive(*reply);
    // Read a second time because `FromArchive` has already turned a missing flag into false, while
    // a reply that says nothing must ask for acceptance. The reply `{}` thus gives true here,
    // version 0, age 13 and a wait of 600 seconds.
    data.requiresTermsAccept = ReadFlag(*reply, "requiresTermsAccept").value_or(true);
    for (const LegalDocument& document : {kTermsOfService, kPrivacyPolicy, kEula}) {
        // A reference to the member of `data` that belongs to this document, so the assignment
        // below fills the configuration itself.
        std::optional<std::string>& url = data.*document.configuredUrl;
        if (!url) url = document.GetDefaultUrl();
    }
    data.countryCode = data.countryCode.value_or("unknown");
    data.version = data.version.value_or(0);
    data.ageRequired = data.ageRequired.value_or(kDefaultRequiredAge);
    data.ageFailureWaitTime = data.ageFailureWaitTime.value_or(kDefaultAgeFailureWaitSeconds);
    return data;
}

TermsServerData TermsServerData::FromArchive(const Json& record) {
    return {.requiresReaccept = ReadFlag(record, "requiresReaccept").value_or(false),
            .requiresTermsAccept = ReadFlag(record, "requiresTermsAccept").value_or(false),
            .realNameSensitive = ReadFlag(record, "realNameSensitive").value_or(false),
            .termsOfService = FindString(record, "termsOfService"),
            .eula = FindString(record, "eula"),
            .privacyPolicy = FindString(record, "privacyPolicy"),
            .countryCode = FindString(record, "countryCode"),
            .version = ReadInteger(record, "version"),
            .ageRequired = ReadInteger(record, "ageRequired"),
            .ageFailureWaitTime = ReadNumber(record, "ageFailureWaitTime")};
}

// The names must match those that `FromArchive` looks up, or a value is lost on the next load
// without a word.
Json TermsServerData::ToArchive() const {
    Json record = {{"requiresReaccept", requiresReaccept},
                   {"requiresTermsAccept", requiresTermsAccept},
                   {"realNameSensitive", realNameSensitive}};
    WriteOptional(record, "termsOfService", termsOfService);
    WriteOptional(record, "eula", eula);
    WriteOptional(record, "privacyPolicy", privacyPolicy);
    WriteOptional(record, "countryCode", countryCode);
    WriteOptional(record, "version", version);
    WriteOptional(record, "ageRequired", ageRequired);
    WriteOptional(record, "ageFailureWaitTime", ageFailureWaitTime);
    return record;
}

}  // namespace offers
