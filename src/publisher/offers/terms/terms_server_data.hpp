#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// The age that counts where no configuration names one.
inline constexpr int kDefaultRequiredAge = 13;
inline constexpr double kDefaultAgeFailureWaitSeconds = 600;

/// The terms configuration, as the server sends it and as it is kept.
struct TermsServerData {
    bool requiresReaccept = false;
    bool requiresTermsAccept = false;
    bool realNameSensitive = false;
    std::optional<std::string> termsOfService;
    std::optional<std::string> eula;
    std::optional<std::string> privacyPolicy;
    std::optional<std::string> countryCode;
    std::optional<int> version;
    std::optional<int> ageRequired;
    std::optional<double> ageFailureWaitTime;  ///< seconds

    /// What the reply lacks takes its default. Nothing unless the body is a JSON object.
    static std::optional<TermsServerData> FromReply(std::string_view body);
    /// What the record lacks stays absent.
    static TermsServerData FromArchive(const Json& record);
    Json ToArchive() const;
};

/// One of the three documents that the player agrees to, with the names that lead to it.
struct LegalDocument {
    const char* overrideUrlKey;
    const char* defaultUrlKey;
    const char* defaultPath;
    std::optional<std::string> TermsServerData::*configuredUrl;
    const char* inlineLinkKey;
    const char* buttonKey;
    const char* buttonFallback;

    std::string GetDefaultUrl() const;
};

inline constexpr LegalDocument kTermsOfService{"tendrivox_termsOfServiceUrl",
                                               "tendrivox_defaultTermsOfServiceUrl",
                                               "/legal/terms",
                                               &TermsServerData::termsOfService,
                                               "tendrivox_inlineLink_tos",
                                               "tendrivox_termsButton",
                                               "Terms of Service"};
inline constexpr LegalDocument kPrivacyPolicy{
    "tendrivox_privacyPolicyUrl",    "tendrivox_defaultPrivacyPolicyUrl",  "/legal/privacy",
    &TermsServerData::privacyPolicy, "tendrivox_inlineLink_privacyPolicy", "tendrivox_privacyPolicyButton",
    "Privacy and Cookie Policy"};
inline constexpr LegalDocument kEula{
    "tendrivox_eulaUrl",         "tendrivox_defaultEulaUrl",  "/legal/licence",
    &TermsServerData::eula,      "tendrivox_inlineLink_eula", "tendrivox_eulaButton",
    "End User License Agreement"};

}  // namespace offers
