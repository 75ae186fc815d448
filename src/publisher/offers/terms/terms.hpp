#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "publisher/offers/support/resource_bundle.hpp"
#include "publisher/offers/terms/tendrivox_shared_data_handler.hpp"
#include "publisher/offers/terms/terms_shared_data.hpp"
#include "publisher/offers/terms/terms_ui_config.hpp"

namespace offers {

class AgeVerificationViewController;
class TermsHTTP;

/// The terms and age gate: decides whether the player has to be asked, asks, and remembers the answer.
/// Destroying it ends the session and takes its screen away.
class Terms {
public:
    /// Null for `FullyCompliant`, which needs no gate. Without a UI configuration it uses the default one.
    static std::unique_ptr<Terms> Create(bool preCoppa, ComplianceLevel level,
                                         std::optional<TermsUIConfig> uiConfig = {});
    ~Terms();

    // All come on a later turn, so there is time to subscribe. The pending notice comes at most once, and so
    // does one of the two answers.
    Event<> PendingDialogDisplay;
    Event<> CriteriaMet;
    Event<> CriteriaNotMet;
    /// May follow any download, or its failure.
    Event<> CountryIsRealNameSensitive;

    /// Only the first call shows the screen.
    void ShowUI();
    /// Ask for one document on its own. A television set would show it; here the player reads it through
    /// the links of the terms screen, so these only resolve its address, the tidied form.
    void ShowTOSUI();
    void ShowPrivacyPolicyUI();
    void ShowEULAUI();
    /// The player has read a document; nothing depends on it.
    void PolicyDocumentWasRead() {}
    /// Call it when the window gets the focus back: nothing else ends a lockdown.
    void OnEnterForeground();

    std::string GetUrl(const LegalDocument& document, bool doCleanup = false) const;
    /// The caption of the button that leads to the document, in the player's language.
    std::string GetTextForButton(const LegalDocument& document) const;
    bool WasAgeCriteriaMet() const;
    AgeCompliance GetAgeComplianceForUser() const;
    bool IsDialogRequiredToBeDisplayed() const;
    bool MustWaitForTermsDataToDownload() const;
    const TermsSharedData& GetSharedData() const { return sharedData_; }

    /// Ends the game, with a success, for a player who may not use it.
    static void TerminateApplication();

private:
    Terms(bool preCoppa, ComplianceLevel level, std::optional<TermsUIConfig> uiConfig);

    void ProcessComplianceLevelChange();
    void PopulateSharedDataWithDialogLogic();
    void StartDownloadOfLatestAgeVerificationDataIfNeeded();
    void OnTermsUpdated(const TermsServerData& config);
    void OnUserAcceptedTerms(std::optional<int> version, int age);
    /// Takes the screen away; once it is gone the game ends if `terminateApp_` says so.
    void DismissViewController();

    void InformDelegateIfDialogRequired();
    void PostCriteriaMetOrNotOnlyOnce();
    void InformDelegateOfRealNameSensitivityIfRequired();
    void Post(Event<>& notice);
    void UpdateUserSharedDataAgeCompliance();
    void ShowDocument(std::string_view operation, const LegalDocument& document) const;
    static void ShowTvOSTerms(const std::string& /*url*/) {}

    bool preCoppa_;
    ComplianceLevel level_;
    /// The default is loaded only if the screen is shown, which at most starts it is not.
    std::optional<TermsUIConfig> uiConfig_;
    ResourceBundle bundle_{"AgeVerification"};
    ResourceBundle overrideBundle_{"AgeVerificationOverride"};
    std::shared_ptr<DataStore> dataStore_ = DataStore::Open("Terms_DataStore");
    TermsSharedData sharedData_;
    TendrivoxSharedDataHandler tendrivoxSharedDataHandler_;
    bool haveInformedClientThatDialogRequired_ = false;
    bool haveInformedClientCriteriaMetOrNot_ = false;
    /// Whether leaving the screen after an acceptance ends the game. No player is turned away so far.
    bool terminateApp_ = false;
    std::unique_ptr<TermsHTTP> termsHttp_;
    std::shared_ptr<AgeVerificationViewController> screen_;
    Lifetime lifetime_;
};

}  // namespace offers
