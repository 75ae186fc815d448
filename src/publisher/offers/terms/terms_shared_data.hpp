#pragma once

#include <optional>
#include <string>

#include "base/date_time.hpp"
#include "publisher/offers/terms/compliance_level.hpp"
#include "publisher/offers/terms/terms_server_data.hpp"

namespace offers {

class DataStore;
class ResourceBundle;

/// What the terms gate remembers between launches.
struct TermsSharedData {
    bool hasAcceptedOnFirstRun = false;
    bool reacceptIsPending = false;
    bool ageGateRequired = true;
    bool termAcceptanceRequired = false;
    bool canPassUnderAge = false;
    std::optional<std::string> countryCode;
    std::optional<int> versionUserAccepted = 0;
    std::optional<int> ageOfUserOnAccept = 0;
    std::optional<DateTime> dateLastCheckedDate;  ///< UTC
    std::optional<TermsServerData> lastTermsConfig;
    /// The address of the page that tidies a document, with `%@` for the document's. Never stored.
    std::string htmlConversionControllerFormat;
    std::optional<ComplianceLevel> previousTermsComplianceLevel;

    /// Changes nothing when the store holds no record. Values of the wrong kind are named to the store, which
    /// keeps a copy of the file as it was; the terms are then taken as not accepted, and those of the server
    /// as not known, so that they are asked again at once.
    void LoadStoredConfig(const DataStore& store);
    void SaveStoredConfig(DataStore& store) const;

    /// Decades when there has been no check.
    double GetSecondsSinceLastCheck() const;
    int GetMinimumAgeOfUser() const;
    bool DidUserAcceptTermsAboveCriteria() const;

    /// The override bundle wins over the server, and the server over the main bundle.
    std::string GetUrl(const LegalDocument& document, const ResourceBundle& bundle,
                       const ResourceBundle& overrideBundle, bool doCleanup = false) const;
};

}  // namespace offers
