/*
 * Keeps the last incentive and config that the server sent, and turns them into notices to the
 * game and into dialog pages. Replies come in through IncentiveConfigUpdated and
 * IncentiveDataUpdated; the dialog's own news joins the second path through
 * IncentiveDataChangeNotification. The four present methods differ just in what they pass to
 * PresentDialog, which builds the page's address from the stored state. One dialog is held at a
 * time, in incentiveWebViewController_, and DismissIncentiveWebView empties that slot. Posted work
 * and the activation subscription hang on lifetime_, so they end with the object.
 */
#include "publisher/offers/incentives/incentives.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "host/views/modal_presenter.hpp"
#include "publisher/offers/support/application_utils.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/user_utils.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy_factory.hpp"

namespace offers {
namespace {

constexpr const char* kStoreId = "Incentives_DataStore";
constexpr const char* kApiVersion = "1.0";

}  // namespace

std::unique_ptr<Incentives> Incentives::Create(IncentivesDelegate* delegate, std::uint32_t orientationMask,
                                               std::shared_ptr<DataStore> dataStore,
                                               Event<>* applicationActivated) {
    LogInfo("[OffersAPI] initWithDelegate [del {}][orientationMask {}]", delegate ? "set" : "none",
            orientationMask);
    if (!delegate) {
        LogError("[OffersAPI] ERROR: Tried to create incentives object with invalid delegate");
        return nullptr;
    }
    LogSessionStart("Incentives");
    // Plain `new` is needed because the constructor is private, out of reach of std::make_unique.
    std::unique_ptr<Incentives> incentives(new Incentives(
        *delegate, orientationMask, dataStore ? std::move(dataStore) : DataStore::Open(kStoreId)));
    if (applicationActivated) {
        Incentives* self = incentives.get();
        // The raw pointer is good for as long as the subscription is, since the subscription
        // belongs to the object's own lifetime_.
        incentives->lifetime_ += applicationActivated->Subscribe([self] { self->Synchronise(); });
    }
    return incentives;
}

Incentives::Incentives(IncentivesDelegate& delegate, std::uint32_t orientationMask,
                       std::shared_ptr<DataStore> dataStore)
    : delegate_(delegate),
      dataStore_(std::move(dataStore)),
      incentivesBaseUrlString_(settings::kIncentivesUrl.Get()),
      orientationMask_(orientationMask) {
    // Building the HTTP client here lets later code use incentivesHTTP_ without a null check. The
    // store and the base address that the client takes are already set by the initialiser list.
    Synchronise();
}

Incentives::~Incentives() {
    // Queued notices, downloads and presentations are dropped first, so that none of them runs
    // while the object is being taken apart.
    lifetime_.Clear();
    if (incentiveWebViewController_) incentiveWebViewController_->Dismiss();
}

std::string Incentives::GetBundleId() const {
    return ApplicationUtils::GetBundleId();
}

// Cuts out the text between the first prefix and the next one, or the end. With the prefix "a.b.",
// the id "a.b.golf" has first 0 and start 4 and gives "golf"; "a.b.golfa.b.x" gives "golf" too. An
// id without the prefix, or an empty prefix setting, leaves the id as it is.
std::string Incentives::GetServerAppId(const std::string& appId) {
    const std::string prefix = settings::kBundleIdPrefix.Get();
    const std::size_t first = prefix.empty() ? std::string::npos : appId.find(prefix);
    if (first == std::string::npos) return appId;
    const std::size_t start = first + prefix.size();
    const std::size_t next = appId.find(prefix, start);
    return appId.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

// The first call makes the client and later ones reuse it, so the reference its factory hands out
// stays the same. The download is posted, which lets the constructor and Create return before a
// reply can reach the delegate.
void Incentives::Synchronise() {
    if (!incentivesHTTP_)
        incentivesHTTP_ = std::make_unique<IncentivesHTTP>(*this, dataStore_, incentivesBaseUrlString_);
    lifetime_ += MainThread::Post([this] { incentivesHTTP_->DownloadConfig(); });
}

void Incentives::Notify(void (IncentivesDelegate::*notice)()) {
    lifetime_ += MainThread::Post([this, notice] { (delegate_.*notice)(); });
}

// A missing id matches nothing. The test id from the settings counts as this game, besides its
// real bundle id.
bool Incentives::IsThisApp(const std::optional<std::string>& appId) const {
    return appId && (*appId == GetBundleId() || *appId == settings::kTestAppId.Get());
}

// An empty config replaces the stored one but leaves the earlier telemetry proxy in use. A config
// that is present makes a new proxy and logs a session start, and that happens again for each
// later reply that carries one.
void Incentives::IncentiveConfigUpdated(const std::optional<IncentiveConfig>& config) {
    incentiveConfig_ = config;
    if (!config) return;
    telemetryProxy_ = OffersTelemetryProxyFactory::TelemetryProxyWithIncentiveConfig(
        *config, GetBundleId(), dataStore_, incentivesHTTP_->GetClientFactory());
    telemetryProxy_->LogSessionStartEventWithData(
        {.conversionServerUrl = config->conversionServerUrl, .trackerType = "INCENTIVE"});
}

// The same incentive is seen from two games. The source game hears that an award is due once the
// state is CriteriaMet; the destination game hears that a goal is active while the state is
// Pending. Other states are just stored. Nothing remembers earlier notices, so a refresh that
// finds the same state raises the notice again.
void Incentives::IncentiveDataUpdated(const std::optional<Incentive>& incentive) {
    incentive_ = incentive;
    if (!incentive) return;
    if (IsThisApp(incentive->sourceAppId) && incentive->GetCurrentState() == IncentiveState::CriteriaMet)
        Notify(&IncentivesDelegate::IncentiveAwardDialogPendingDisplay);
    if (IsThisApp(incentive->destAppId) && incentive->GetCurrentState() == IncentiveState::Pending)
        Notify(&IncentivesDelegate::IncentiveActiveDialogPendingDisplay);
}

// Changes neither the stored state nor the server's: it asks the game to show the dialog, and does
// so just while the incentive is Pending.
void Incentives::IncentiveCriteriaMet() {
    LogInfo("[OffersAPI] incentiveCriteriaMet");
    if (incentive_ && incentive_->GetCurrentState() == IncentiveState::Pending)
        Notify(&IncentivesDelegate::IncentiveCriteriaMetDialogPendingDisplay);
}

bool Incentives::AreAnyIncentivesAvailable() const {
    return incentive_ && incentive_->GetCurrentState() == IncentiveState::Available;
}

// There is no proxy until a first config has come, so an earlier flush does nothing.
void Incentives::TelemetryFlushEvents() {
    if (telemetryProxy_) telemetryProxy_->FlushEvents();
}

void Incentives::PresentStartIncentiveDialog(ModalPresenter* presenter, Completion completion) {
    PresentDialog(presenter, std::move(completion), "presentStartIncentiveDialogUsingViewController",
                  "availableDialog", true);
}

void Incentives::PresentIncentiveActiveDialog(ModalPresenter* presenter, Completion completion) {
    PresentDialog(presenter, std::move(completion), "presentIncentiveActiveDialogUsingViewController",
                  "pendingDialog", false);
}

void Incentives::PresentIncentiveCriteriaMetDialog(ModalPresenter* presenter, Completion completion) {
    PresentDialog(presenter, std::move(completion), "presentIncentiveCriteriaMetDialogUsingViewController",
                  "criteriaMetDialog", false);
}

void Incentives::PresentIncentiveAwardDialog(ModalPresenter* presenter, Completion completion) {
    PresentDialog(presenter, std::move(completion), "presentIncentiveAwardDialogUsingViewController",
                  "awardedDialog", true);
}

// Builds the address and shows the page. With sourceFirst the path ends in source/target/group, as
// for "availableDialog" and "awardedDialog"; without it, in target/source/group, as for
// "pendingDialog" and "criteriaMetDialog". The presenter is kept as a bare pointer and must live
// until the posted turn.
void Incentives::PresentDialog(ModalPresenter* presenter, Completion completion, const char* operation,
                               const char* dialog, bool sourceFirst) {
    LogInfo("[OffersAPI] {}:[{}] completion:[{}]", operation, presenter ? "set" : "none",
            completion ? "set" : "none");
    if (!presenter) return LogError("[OffersAPI] ERROR: Invalid view controller specified");
    lifetime_ += MainThread::Post([this, presenter, completion = std::move(completion), dialog, sourceFirst] {
        // The check sits inside the posted task because two requests in one turn would both find
        // the slot empty if it were made earlier. The second request is logged and dropped, and
        // its completion does not run.
        if (incentiveWebViewController_)
            return LogError("[OffersAPI] ERROR: Incentive viewcontroller already visible");
        // A dialog may be asked for before a reply has come. A default incentive then stands in,
        // and missing ids or a missing split group become empty parts of the path.
        const Incentive incentive = incentive_.value_or(Incentive());
        const std::string source = GetServerAppId(incentive.sourceAppId.value_or(""));
        const std::string target = GetServerAppId(incentive.destAppId.value_or(""));
        const std::string url =
            fmt::format("{}/incentives/{}/{}/{}/{}/{}/{}/{}", incentivesBaseUrlString_, kApiVersion, dialog,
                        UserUtils::GetLanguageAndCountryCodeForCurrentUser(),
                        DeviceUtils::GetScreenSizeForCurrentDevice(orientationMask_),
                        sourceFirst ? source : target, sourceFirst ? target : source,
                        incentiveConfig_ ? incentiveConfig_->splitGroup.value_or("") : std::string());
        // The incentive and config are copied into the dialog, so a refresh while it is up does
        // not change what it works with.
        incentiveWebViewController_ = std::make_shared<IncentiveWebViewController>(
            IncentiveWebViewController::Inputs{.startUrl = url,
                                               .delegate = this,
                                               .telemetryProxy = telemetryProxy_,
                                               .clientFactory = &incentivesHTTP_->GetClientFactory(),
                                               .orientationMask = orientationMask_,
                                               .incentive = incentive,
                                               .incentiveConfig = incentiveConfig_});
        presenter->Present(incentiveWebViewController_);
        if (completion) completion();
    });
}

// The game is told while the dialog still fills the slot. It may ask for the next dialog from
// inside the notice, because PresentDialog looks at the slot on a later turn, when it is empty.
// The slot is emptied before Dismiss runs, so code reached from there finds no current dialog.
void Incentives::DismissIncentiveWebView(IncentiveDialogType type) {
    switch (type) {
        case IncentiveDialogType::Available: delegate_.IncentiveStartWillDismissDialog(); break;
        case IncentiveDialogType::Pending: delegate_.IncentiveActiveWillDismissDialog(); break;
        case IncentiveDialogType::CriteriaMet: delegate_.IncentiveCriteriaMetWillDismissDialog(); break;
        case IncentiveDialogType::Awarded: delegate_.IncentiveAwardWillDismissDialog(); break;
        case IncentiveDialogType::Other:
            LogWarning("Dismissing invalid incentive view controller type {}", static_cast<int>(type));
            break;
    }
    // Freed at the end of the frame by the presenter; this was called on a later turn than its click.
    if (const auto dialog = std::exchange(incentiveWebViewController_, nullptr)) dialog->Dismiss();
}

void Incentives::IncentiveDataChangeNotification(const Incentive& incentive) {
    IncentiveDataUpdated(incentive);
}

void Incentives::ApplyAwardNotification() {
    const double value = incentiveConfig_ ? incentiveConfig_->awardValue.value_or(0) : 0;
    // Fractions are cut off, so 2.9 awards 2. A missing, zero or negative value gives 0, which
    // also keeps a negative number out of the unsigned cast. The game is told even when the award
    // is 0.
    const unsigned award = value > 0 ? static_cast<unsigned>(value) : 0;
    lifetime_ += MainThread::Post([this, award] { delegate_.IncentiveApplyAward(award); });
}

}  // namespace offers
