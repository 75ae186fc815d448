#include "publisher/offers/terms/terms_shared_data.hpp"

#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/encoding.hpp"
#include "publisher/offers/store/data_store.hpp"
#include "publisher/offers/store/property_list.hpp"
#include "publisher/offers/support/json_fields.hpp"
#include "publisher/offers/support/resource_bundle.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {
namespace {

constexpr const char* kRecordKey = "termsData";
constexpr double kSecondsWithoutCheck = 978'307'200;
constexpr const char* kPasswordCharacters = "!$&'()*+,-.;=_~";

constexpr std::pair<const char*, bool TermsSharedData::*> kFlags[] = {
    {"hasAcceptedOnFirstRun", &TermsSharedData::hasAcceptedOnFirstRun},
    {"reacceptIsPending", &TermsSharedData::reacceptIsPending},
    {"ageGateRequired", &TermsSharedData::ageGateRequired},
    {"termAcceptanceRequired", &TermsSharedData::termAcceptanceRequired},
    {"canPassUnderAge", &TermsSharedData::canPassUnderAge},
};

}  // namespace

void TermsSharedData::LoadStoredConfig(const DataStore& store) {
    const Json* record = ReadRecord(store.GetDictionary(), kRecordKey);
    if (!record) return;
    for (const auto& [key, flag] : kFlags) this->*flag = ReadFlag(*record, key).value_or(false);
    countryCode = FindString(*record, "countryCode");
    versionUserAccepted = ReadInteger(*record, "versionUserAccepted");
    ageOfUserOnAccept = ReadInteger(*record, "ageOfUserOnAccept");
    dateLastCheckedDate = ReadDate(*record, "dateLastCheckedDate");
    const Json* config = ReadRecord(*record, "lastTermsConfig");
    lastTermsConfig = config ? std::optional(TermsServerData::FromArchive(*config)) : std::nullopt;
    const auto level = ReadInteger(*record, "previousTermsComplianceLevel");
    previousTermsComplianceLevel = level ? std::optional(static_cast<ComplianceLevel>(*level)) : std::nullopt;
}

void TermsSharedData::SaveStoredConfig(DataStore& store) const {
    Json record = Json::object();
    for (const auto& [key, flag] : kFlags) record[key] = this->*flag;
    WriteOptional(record, "countryCode", countryCode);
    WriteOptional(record, "versionUserAccepted", versionUserAccepted);
    WriteOptional(record, "ageOfUserOnAccept", ageOfUserOnAccept);
    WriteOptional(record, "previousTermsComplianceLevel", previousTermsComplianceLevel);
    if (dateLastCheckedDate) record["dateLastCheckedDate"] = MakeDate(*dateLastCheckedDate);
    if (lastTermsConfig) record["lastTermsConfig"] = lastTermsConfig->ToArchive();
    store.GetDictionary()[kRecordKey] = std::move(record);
    store.WriteToFile();
}

double TermsSharedData::GetSecondsSinceLastCheck() const {
    return dateLastCheckedDate ? (Calendar::UtcNow() - *dateLastCheckedDate).GetTotalSeconds()
                               : kSecondsWithoutCheck;
}

int TermsSharedData::GetMinimumAgeOfUser() const {
    return lastTermsConfig ? lastTermsConfig->ageRequired.value_or(0) : kDefaultRequiredAge;
}

bool TermsSharedData::DidUserAcceptTermsAboveCriteria() const {
    return ageOfUserOnAccept && *ageOfUserOnAccept >= GetMinimumAgeOfUser();
}

std::string TermsSharedData::GetUrl(const LegalDocument& document, const ResourceBundle& bundle,
                                    const ResourceBundle& overrideBundle, bool doCleanup) const {
    constexpr const char* kUndefined = "undef";
    std::string url = overrideBundle.GetText(document.overrideUrlKey, kUndefined);
    if (url == kUndefined) {
        const auto configured = lastTermsConfig ? (*lastTermsConfig).*document.configuredUrl : std::nullopt;
        url = configured.value_or(bundle.GetText(document.defaultUrlKey, document.GetDefaultUrl()));
    }
    const std::string certifier = settings::kCertificationDomain.Get();
    if (!doCleanup || (!certifier.empty() && url.find(certifier) != std::string::npos)) return url;
    return ReplaceAll(htmlConversionControllerFormat, "%@", UrlEncode(url, kPasswordCharacters));
}

}  // namespace offers
