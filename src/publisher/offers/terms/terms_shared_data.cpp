/*
 * Keeps the player's answer and the last server configuration as one record in the data store, and
 * answers questions about age, elapsed time and document addresses from it. Loading checks the
 * kind of each listed member before it trusts the record as a whole; a wrong one withdraws the
 * acceptance and, where the server's part is affected, that part too. Saving writes the whole
 * record anew. The questions work on the members in memory, so a load has to come first for them
 * to reflect the store.
 */
#include "publisher/offers/terms/terms_shared_data.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
constexpr const char* kServerRecordKey = "termsData.lastTermsConfig";
// Far longer than the 14 days, or 1,209,600 seconds, of `kTermsCheckInterval`, so a missing date
// counts as overdue when held against it.
constexpr double kSecondsWithoutCheck = 978'307'200;
constexpr const char* kPasswordCharacters = "!$&'()*+,-.;=_~";

// Loading and saving both walk this table, which keeps their keys the same. A flag added here also
// needs a line in `kRecordMembers`, or its kind goes unchecked.
constexpr std::pair<const char*, bool TermsSharedData::*> kFlags[] = {
    {"hasAcceptedOnFirstRun", &TermsSharedData::hasAcceptedOnFirstRun},
    {"reacceptIsPending", &TermsSharedData::reacceptIsPending},
    {"ageGateRequired", &TermsSharedData::ageGateRequired},
    {"termAcceptanceRequired", &TermsSharedData::termAcceptanceRequired},
    {"canPassUnderAge", &TermsSharedData::canPassUnderAge},
};

enum class Kind { Flag, Number, Text, Date, Record };

// Flags and numbers accept each other's form, so a flag stored as 1 is not reported. A date is an
// object with a number under `$date`.
bool IsOfKind(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::Flag:
        case Kind::Number: return value.is_boolean() || value.is_number();
        case Kind::Text: return value.is_string();
        case Kind::Date: return value.is_object() && ReadNumber(value, "$date").has_value();
        case Kind::Record: return value.is_object();
    }
    return false;
}

constexpr std::pair<const char*, Kind> kRecordMembers[] = {
    {"hasAcceptedOnFirstRun", Kind::Flag},
    {"reacceptIsPending", Kind::Flag},
    {"ageGateRequired", Kind::Flag},
    {"termAcceptanceRequired", Kind::Flag},
    {"canPassUnderAge", Kind::Flag},
    {"countryCode", Kind::Text},
    {"versionUserAccepted", Kind::Number},
    {"ageOfUserOnAccept", Kind::Number},
    {"dateLastCheckedDate", Kind::Date},
    {"lastTermsConfig", Kind::Record},
    {"previousTermsComplianceLevel", Kind::Number},
};

constexpr std::pair<const char*, Kind> kServerMembers[] = {
    {"requiresReaccept", Kind::Flag},
    {"requiresTermsAccept", Kind::Flag},
    {"realNameSensitive", Kind::Flag},
    {"termsOfService", Kind::Text},
    {"eula", Kind::Text},
    {"privacyPolicy", Kind::Text},
    {"countryCode", Kind::Text},
    {"version", Kind::Number},
    {"ageRequired", Kind::Number},
    {"ageFailureWaitTime", Kind::Number},
};

/// The members of `record` that are there but of another kind, each as `prefix.name`.
template <std::size_t count>
void ListWrongKinds(const Json& record, const std::pair<const char*, Kind> (&members)[count],
                    const std::string& prefix, std::vector<std::string>& wrong) {
    for (const auto& [name, kind] : members) {
        // A missing member is not wrong: it simply takes its fallback when it is read.
        const Json* member = FindMember(record, name);
        if (member && !IsOfKind(*member, kind)) wrong.push_back(prefix + "." + name);
    }
}

}  // namespace

void TermsSharedData::LoadStoredConfig(const DataStore& store) {
    const Json* stored = FindMember(store.GetDictionary(), kRecordKey);
    if (stored && !stored->is_object()) {
        // Nothing of it can be read, which is as good as a first start.
        store.KeepUnreadableValues({kRecordKey});
        return;
    }
    const Json* record = ReadRecord(store.GetDictionary(), kRecordKey);
    if (!record) return;
    std::vector<std::string> wrong;
    ListWrongKinds(*record, kRecordMembers, kRecordKey, wrong);
    // Noted before the server's members join the same list, so that a longer list later shows that
    // one of those was wrong.
    const std::size_t wrongInRecord = wrong.size();
    const Json* server = ReadRecord(*record, "lastTermsConfig");
    if (server) ListWrongKinds(*server, kServerMembers, kServerRecordKey, wrong);
    // A record overrides the initial values even where it is silent: `ageGateRequired` starts as
    // true but becomes false if its key is missing. Likewise the accepted version and age go from
    // 0 to absent.
    for (const auto& [key, flag] : kFlags) this->*flag = ReadFlag(*record, key).value_or(false);
    countryCode = FindString(*record, "countryCode");
    versionUserAccepted = ReadInteger(*record, "versionUserAccepted");
    ageOfUserOnAccept = ReadInteger(*record, "ageOfUserOnAccept");
    dateLastCheckedDate = ReadDate(*record, "dateLastCheckedDate");
    const Json* config = ReadRecord(*record, "lastTermsConfig");
    lastTermsConfig = config ? std::optional(TermsServerData::FromArchive(*config)) : std::nullopt;
    const auto level = ReadInteger(*record, "previousTermsComplianceLevel");
    previousTermsComplianceLevel = level ? std::optional(static_cast<ComplianceLevel>(*level)) : std::nullopt;

    if (wrong.empty()) return;
    store.KeepUnreadableValues(wrong);
    // An answer that cannot be read is no answer, and what the server asked for is fetched anew.
    hasAcceptedOnFirstRun = false;
    // With text under `versionUserAccepted` and a good configuration both counts are 1, so the
    // configuration and its date survive. Text under the server's `version` makes it 1 against 0,
    // and both are dropped. The second test covers a `lastTermsConfig` that is no record itself
    // and so could add nothing to the list. Without a date the next check is due at once.
    if (wrong.size() > wrongInRecord || !server) {
        lastTermsConfig.reset();
        dateLastCheckedDate.reset();
    }
}

void TermsSharedData::SaveStoredConfig(DataStore& store) const {
    // Starts empty and replaces the old record, so a key not written here does not outlive a save.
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
    // No configuration at all means 13, but one that names no age means 0. `FromReply` fills the
    // age in, so the 0 is for stored records that lack it.
    return lastTermsConfig ? lastTermsConfig->ageRequired.value_or(0) : kDefaultRequiredAge;
}

bool TermsSharedData::DidUserAcceptTermsAboveCriteria() const {
    // The exact age is enough: 13 passes a minimum of 13. An absent age fails even when the
    // minimum is 0.
    return ageOfUserOnAccept && *ageOfUserOnAccept >= GetMinimumAgeOfUser();
}

std::string TermsSharedData::GetUrl(const LegalDocument& document, const ResourceBundle& bundle,
                                    const ResourceBundle& overrideBundle, bool doCleanup) const {
    // Stands for a missing override, so that the search goes on to the server's address, then the
    // main bundle's, then the built-in path.
    constexpr const char* kUndefined = "undef";
    std::string url = overrideBundle.GetText(document.overrideUrlKey, kUndefined);
    if (url == kUndefined) {
        const auto configured = lastTermsConfig ? (*lastTermsConfig).*document.configuredUrl : std::nullopt;
        url = configured.value_or(bundle.GetText(document.defaultUrlKey, document.GetDefaultUrl()));
    }
    const std::string certifier = settings::kCertificationDomain.Get();
    // The empty check is needed because an empty text is found in any string, which would switch
    // the tidying off for all addresses.
    if (!doCleanup || (!certifier.empty() && url.find(certifier) != std::string::npos)) return url;
    // The address is encoded because it becomes a part of another one. The format must be set by
    // the caller beforehand, as loading does not fill it; an empty format gives an empty address.
    return ReplaceAll(htmlConversionControllerFormat, "%@", UrlEncode(url, kPasswordCharacters));
}

}  // namespace offers
