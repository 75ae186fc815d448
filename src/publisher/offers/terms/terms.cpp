/*
 * Decides whether the player has to see the terms page, shows it, and reports the outcome through
 * notices. The decision rests on sharedData_, which is loaded from the store, adjusted to the
 * compliance level, and updated by a download when the last check is too old. Each change of the
 * rules runs PopulateSharedDataWithDialogLogic before InformDelegateIfDialogRequired, because the
 * second reads the flags that the first sets. Callbacks and posted calls are held in lifetime_, so
 * they end with the object.
 */
#include "publisher/offers/terms/terms.hpp"

#include <cstdlib>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/terms/age_verification_view_controller.hpp"
#include "publisher/offers/terms/real_name_sensitive_handler.hpp"
#include "publisher/offers/terms/terms_http.hpp"

namespace offers {

std::unique_ptr<Terms> Terms::Create(bool preCoppa, ComplianceLevel level,
                                     std::optional<TermsUIConfig> uiConfig) {
    LogInfo("[TermsAPI] initWithDelegate [preCOPPA {:d}][compliance {}][uiConfig {}]", preCoppa,
            static_cast<int>(level), uiConfig ? "custom" : "default");
    // Callers must expect null: this level has no gate, and so no object.
    if (level == ComplianceLevel::FullyCompliant) return nullptr;
    return std::unique_ptr<Terms>(new Terms(preCoppa, level, std::move(uiConfig)));
}

Terms::Terms(bool preCoppa, ComplianceLevel level, std::optional<TermsUIConfig> uiConfig)
    : preCoppa_(preCoppa), level_(level), uiConfig_(std::move(uiConfig)) {
    LogSessionStart("Terms");
    // The order matters. The stored state has to be there before the level is compared with it,
    // and a changed level drops the date of the last check before the download is considered. The
    // flags are then set before anything asks whether a dialog is due.
    sharedData_.LoadStoredConfig(*dataStore_);
    sharedData_.htmlConversionControllerFormat = settings::kTermsUrl.Get() + "/clean?url=%@";
    ProcessComplianceLevelChange();
    StartDownloadOfLatestAgeVerificationDataIfNeeded();
    PopulateSharedDataWithDialogLogic();
    if (!MustWaitForTermsDataToDownload() && !IsDialogRequiredToBeDisplayed())
        UpdateUserSharedDataAgeCompliance();
    InformDelegateIfDialogRequired();
}

Terms::~Terms() {
    // Cleared first, so that dismissing the screen cannot call back into an object that is being
    // destroyed.
    lifetime_.Clear();
    if (screen_) screen_->Dismiss();
}

void Terms::ProcessComplianceLevelChange() {
    // Records the new level and yields the old one in one step. A first run has no old level and
    // leaves the rest as it was.
    const auto previous = std::exchange(sharedData_.previousTermsComplianceLevel, level_);
    if (!previous || *previous == level_) return;

    const bool wasOldEnough = sharedData_.DidUserAcceptTermsAboveCriteria();
    sharedData_.dateLastCheckedDate.reset();
    sharedData_.lastTermsConfig.reset();
    // Going to a level that asks for age needs a new acceptance, unless the old level asked too
    // and the player was old enough. AgeSensitive to AgeGated thus spares an old enough player,
    // while FullyCompliantAdultContent to AgeGated asks everyone.
    sharedData_.reacceptIsPending = AsksForAge(level_) && !(AsksForAge(*previous) && wasOldEnough);
    if (AsksForAge(level_) && !AsksForAge(*previous)) sharedData_.ageOfUserOnAccept = 0;
}

void Terms::PopulateSharedDataWithDialogLogic() {
    sharedData_.termAcceptanceRequired = !preCoppa_;
    sharedData_.ageGateRequired = !preCoppa_ && AsksForAge(level_);
    sharedData_.canPassUnderAge =
        preCoppa_ ? level_ == ComplianceLevel::AgeSensitive : level_ != ComplianceLevel::AgeGated;
    // The server's configuration overrides the defaults above. A required age of 18 switches the
    // age gate on and 0 switches it off, while a missing or negative one keeps the default.
    // Whether younger players may pass stays a matter of the level alone.
    if (const auto& config = sharedData_.lastTermsConfig) {
        sharedData_.termAcceptanceRequired = config->requiresTermsAccept;
        if (config->ageRequired && *config->ageRequired >= 0)
            sharedData_.ageGateRequired = *config->ageRequired > 0;
    }
    sharedData_.SaveStoredConfig(*dataStore_);
}

void Terms::StartDownloadOfLatestAgeVerificationDataIfNeeded() {
    if (sharedData_.GetSecondsSinceLastCheck() <= kTermsCheckInterval.GetTotalSeconds()) return;

    HttpFields headers;
    if (const auto language = bundle_.FindText("tendrivox_language"); language && *language != "language")
        headers.emplace_back("Accept-Language", *language);
    termsHttp_ = std::make_unique<TermsHTTP>(dataStore_, preCoppa_, level_, headers);
    lifetime_ +=
        termsHttp_->Updated.Subscribe([this](const TermsServerData& config) { OnTermsUpdated(config); });
    lifetime_ +=
        termsHttp_->DownloadFailed.Subscribe([this] { InformDelegateOfRealNameSensitivityIfRequired(); });
    // Posted, so the request starts only after the constructor has finished its own decision on
    // the stored data.
    lifetime_ += MainThread::Post([this] { termsHttp_->DownloadLatestTerms(); });
}

void Terms::OnTermsUpdated(const TermsServerData& config) {
    sharedData_.reacceptIsPending = config.requiresReaccept;
    // A configuration without a country keeps the one known before.
    if (config.countryCode) sharedData_.countryCode = config.countryCode;
    sharedData_.dateLastCheckedDate = Calendar::UtcNow();
    sharedData_.lastTermsConfig = config;
    PopulateSharedDataWithDialogLogic();
    InformDelegateIfDialogRequired();
    // The screen holds a copy of the shared data, so it has to be handed the new rules, and only
    // after the flags in them have been worked out.
    if (screen_ && screen_->IsPresented()) screen_->ApplyUIChangesFromTerms(sharedData_);
    InformDelegateOfRealNameSensitivityIfRequired();
}

void Terms::ShowUI() {
    LogInfo("[TermsAPI] showUIUsingViewController");
    // One screen serves the object; further calls change nothing.
    if (screen_) return;

    using Layout = AgeVerificationViewController::Layout;
    const Layout withTerms = AsksForAge(level_) ? Layout::Full : Layout::TermsOnly;
    screen_ = std::make_shared<AgeVerificationViewController>(
        preCoppa_ ? Layout::PreCoppa : withTerms, bundle_, overrideBundle_,
        uiConfig_ ? *uiConfig_ : TermsUIConfig::CreateDefault(bundle_), sharedData_);
    lifetime_ += screen_->Accepted.Subscribe(
        [this](std::optional<int> version, int age) { OnUserAcceptedTerms(version, age); });
    Host::Instance->GetModals().Present(screen_);
}

void Terms::ShowTOSUI() {
    ShowDocument("showTOSUIUsingViewController", kTermsOfService);
}

void Terms::ShowPrivacyPolicyUI() {
    ShowDocument("showPrivacyPolicyUIUsingViewController", kPrivacyPolicy);
}

void Terms::ShowEULAUI() {
    ShowDocument("showEULAUIUsingViewController", kEula);
}

void Terms::ShowDocument(std::string_view operation, const LegalDocument& document) const {
    LogInfo("[TermsAPI] {}", operation);
    ShowTvOSTerms(GetUrl(document, true));
}

void Terms::OnEnterForeground() {
    if (screen_) screen_->OnEnterForeground();
}

void Terms::OnUserAcceptedTerms(std::optional<int> version, int age) {
    sharedData_.ageOfUserOnAccept = age;
    // An acceptance without any configuration is recorded as version 0.
    sharedData_.versionUserAccepted = sharedData_.lastTermsConfig ? version : 0;
    sharedData_.hasAcceptedOnFirstRun = true;
    sharedData_.reacceptIsPending = false;
    sharedData_.SaveStoredConfig(*dataStore_);
    // Comes after the age is stored, since the choice between CriteriaMet and CriteriaNotMet can
    // depend on it.
    PostCriteriaMetOrNotOnlyOnce();
    DismissViewController();
    UpdateUserSharedDataAgeCompliance();
}

void Terms::DismissViewController() {
    // Subscribed before the dismissal so that the event cannot be missed. The exit is posted,
    // which lets the dismissal finish first.
    lifetime_ += screen_->Dismissed.Subscribe([this] {
        if (terminateApp_) lifetime_ += MainThread::Post([] { TerminateApplication(); });
    });
    screen_->Dismiss();
}

void Terms::TerminateApplication() {
    LogInfo("The user has not met criteria to use this application.  The application is being terminated");
    std::exit(0);
}

std::string Terms::GetUrl(const LegalDocument& document, bool doCleanup) const {
    return sharedData_.GetUrl(document, bundle_, overrideBundle_, doCleanup);
}

std::string Terms::GetTextForButton(const LegalDocument& document) const {
    return bundle_.GetText(document.buttonKey, document.buttonFallback);
}

bool Terms::WasAgeCriteriaMet() const {
    // Only AgeSensitive lets younger players through, so only there can an accepted player fall
    // short. AgeGated turns them away on the screen itself.
    return level_ != ComplianceLevel::AgeSensitive || sharedData_.DidUserAcceptTermsAboveCriteria();
}

AgeCompliance Terms::GetAgeComplianceForUser() const {
    // Child-safe content counts every player as under age, whatever was accepted.
    const bool over = level_ != ComplianceLevel::FullyCompliantChildSafeContent && WasAgeCriteriaMet();
    return over ? AgeCompliance::Over : AgeCompliance::Under;
}

bool Terms::IsDialogRequiredToBeDisplayed() const {
    if (!sharedData_.termAcceptanceRequired && !sharedData_.ageGateRequired) return false;
    if (!sharedData_.hasAcceptedOnFirstRun || sharedData_.reacceptIsPending) return true;
    // This level admits younger players, so a low age is no reason to ask again. At the other
    // levels, a player whose accepted age does not meet the current configuration sees the dialog
    // once more.
    if (level_ == ComplianceLevel::AgeSensitive) return false;
    return sharedData_.lastTermsConfig && sharedData_.ageOfUserOnAccept &&
           !sharedData_.DidUserAcceptTermsAboveCriteria();
}

bool Terms::MustWaitForTermsDataToDownload() const {
    // In this mode the age rule has to come from the server. Until a configuration is there,
    // neither the dialog notice nor a verdict is sent; OnTermsUpdated takes the decision up again.
    return preCoppa_ && AsksForAge(level_) && !sharedData_.lastTermsConfig;
}

void Terms::InformDelegateIfDialogRequired() {
    if (MustWaitForTermsDataToDownload()) return;
    if (!IsDialogRequiredToBeDisplayed()) return PostCriteriaMetOrNotOnlyOnce();
    // The dialog notice goes out at most once, and not after a verdict. A verdict can still follow
    // it, when the player accepts.
    if (haveInformedClientCriteriaMetOrNot_ || std::exchange(haveInformedClientThatDialogRequired_, true))
        return;
    Post(PendingDialogDisplay);
}

void Terms::PostCriteriaMetOrNotOnlyOnce() {
    if (std::exchange(haveInformedClientCriteriaMetOrNot_, true)) return;
    Post(WasAgeCriteriaMet() ? CriteriaMet : CriteriaNotMet);
}

void Terms::InformDelegateOfRealNameSensitivityIfRequired() {
    // Runs after a download has succeeded or failed. After a failure an older stored configuration
    // still decides, and the locale does if there is none.
    if (RealNameSensitiveHandler::IsUserInACountryThatIsRealNameSensitive(sharedData_.lastTermsConfig))
        Post(CountryIsRealNameSensitive);
}

void Terms::Post(Event<>& notice) {
    // Raised later on the main thread, because the constructor already posts notices and its
    // caller cannot have subscribed by then.
    lifetime_ += MainThread::Post([&notice] { notice.Raise(); });
}

void Terms::UpdateUserSharedDataAgeCompliance() {
    tendrivoxSharedDataHandler_.SetUserAgeCompliance(GetAgeComplianceForUser());
}

}  // namespace offers
