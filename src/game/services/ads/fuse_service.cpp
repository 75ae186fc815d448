/*
 * Stands between the game and an optional platform object for advertisements, analytics and remote
 * configuration. CreatePlatform comes first, as it supplies the platform and the host; BindHost
 * then starts the session and fetches the configuration. Without a platform, the calls that need
 * one do nothing or answer false. Showing an advertisement pauses the host, and the platform's
 * events later resume it and pass on a reward. Configuration arrives from the platform or from
 * saved data, and both paths meet in SetConfiguration.
 */
#include "game/services/ads/fuse_service.hpp"

#include <nlohmann/json.hpp>

#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/service_settings.hpp"

namespace game {
namespace {

// Write and Read share this key; renaming it would leave the values in existing saves unread.
constexpr const char* kConfigurationKey = "remoteConfiguration";

/// Adds what every event about play is judged against.
EventVariables WithStanding(EventVariables variables) {
    variables["rank"] = std::to_string(ProfileRoot::Ranks().GetCurrent().imageNumber);
    variables["balance"] = std::to_string(Wallet::Instance->GetPrimary());
    return variables;
}

}  // namespace

void FuseService::Dispose() {
    // The subscriptions belong to the platform's events, so they are dropped while the platform
    // still exists.
    lifetime_.Clear();
    platform_.reset();
}

void FuseService::RefreshConfiguration() {
    if (!platform_) return;
    // No answer from the platform keeps the current values, for instance those read from the save.
    if (auto values = platform_->GameConfiguration()) SetConfiguration(std::move(*values));
}

void FuseService::CreatePlatform(IAdHost& host) {
    if (platform_) return;
    // May yield nothing, and the service then stays inactive. A later call tries again, whereas a
    // call after success changes nothing.
    platform_ = PlatformFactory::Current().fuse.Create();
    if (!platform_) return;
    // Only the address is kept, so the host must outlive its use here.
    host_ = &host;
    lifetime_ += platform_->AdClosed.Subscribe([this] { OnAdClosed(); });
    lifetime_ += platform_->RewardedVideoCompleted.Subscribe([this] { OnRewardedVideoCompleted(); });
    // Runs after the subscriptions, so that an event raised during creation is not missed.
    platform_->CreateWrapper();
}

void FuseService::BindHost() {
    if (!platform_) return;
    // The session is requested once however often this is called, but the configuration is fetched
    // every time.
    if (!std::exchange(sessionRequested_, true)) platform_->StartSession(ServiceSettings::GetAdsApiKey());
    RefreshConfiguration();
}

bool FuseService::IsSessionStarted() const {
    return platform_ && platform_->IsSessionStarted();
}

void FuseService::DisplayNotifications() {
    if (platform_) platform_->DisplayNotifications();
}

bool FuseService::IsAdAvailable(std::string_view zone) {
    // With advertisements switched off, only rewarded videos remain available. The platform is
    // asked last, so it gets no query for a zone that is not allowed or while another
    // advertisement is showing.
    const bool allowed = adsActive_ || zone == AdZone::kRewarded;
    return platform_ && allowed && !adShowing_ && platform_->IsAdAvailable(std::string(zone));
}

void FuseService::ShowAd(std::string_view zone) {
    if (!IsAdAvailable(zone)) return;
    // Both flags are set before the platform is called, so they are right even if it raises its
    // events inside ShowAd. Assigning rewardOwed_ for every zone also drops a reward left over
    // from a video that was not finished.
    adShowing_ = true;
    rewardOwed_ = zone == AdZone::kRewarded;
    host_->OnPause();
    platform_->ShowAd(std::string(zone));
}

void FuseService::RegisterCurrency(CurrencyType type, int balance) {
    if (platform_) platform_->RegisterCurrency(type, balance);
}

void FuseService::RegisterLevel(int level) {
    if (platform_) platform_->RegisterLevel(level);
}

void FuseService::RegisterEvent(const std::string& name, const std::string& paramName,
                                const std::string& paramValue, const EventVariables& variables) {
    if (platform_) platform_->RegisterEvent(name, paramName, paramValue, variables);
}

void FuseService::RegisterPurchase(const PurchaseReport& transaction) {
    if (platform_) platform_->RegisterPurchase(transaction);
}

void FuseService::RegisterProductList(const std::vector<ProductReport>& products) {
    if (platform_) platform_->RegisterProductList(products);
}

void FuseService::LogRunEvent(const std::string& choiceName, int level, const std::string& carId) {
    RegisterEvent("Race", "choice", choiceName,
                  WithStanding({{"level", std::to_string(level)}, {"car", carId}}));
}

void FuseService::LogDailyBonusEvent(int level, int amount) {
    // Returning here also skips reading the rank and balance, which the other log methods do
    // regardless of the session.
    if (!IsSessionStarted()) return;
    RegisterEvent("Daily bonus " + std::to_string(level), "claimed", amount > 0 ? "yes" : "no",
                  WithStanding({{"amount", std::to_string(amount)}}));
}

void FuseService::LogLevelEnd(const LevelEndReport& report) {
    RegisterEvent("Level " + std::to_string(report.level), "completed", report.completed ? "yes" : "no",
                  WithStanding({{"earned", std::to_string(report.earnedCoins)},
                                {"pickups", std::to_string(report.pickups)},
                                {"grade", std::to_string(report.grade)},
                                {"deductions", std::to_string(report.deductions)}}));
}

void FuseService::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& /*userWriter*/) {
    // Saves only the received values. Defaults are left out, so a changed default takes effect for
    // any id without a stored value.
    sharedWriter.SetObject(kConfigurationKey, Json(configuration_.GetValues()));
}

void FuseService::Read(IKeyValueReader& reader) {
    Json stored;
    reader.TryGetObject(kConfigurationKey, stored, Json::object());
    ConfigurationTable::Values values;
    for (const auto& entry : stored.items()) {
        // Entries that are not strings are skipped, because get<std::string> throws on them; the
        // rest are still used.
        if (entry.value().is_string()) values[entry.key()] = entry.value().get<std::string>();
    }
    SetConfiguration(std::move(values));
}

void FuseService::SetConfiguration(ConfigurationTable::Values values) {
    // Listeners hear only of real changes. Fetching the same values again, as repeated BindHost
    // calls can, raises nothing.
    if (values == configuration_.GetValues()) return;
    configuration_ = ConfigurationTable(std::move(values));
    // Raised after the new table is in place, so a listener that asks the service gets the new
    // values as well.
    ConfigurationChanged.Raise(configuration_);
}

void FuseService::OnAdClosed() {
    // Clearing the flag while testing it pairs each pause with one resume; a close without an
    // advertisement showing is ignored.
    if (std::exchange(adShowing_, false)) host_->OnResume();
}

void FuseService::OnRewardedVideoCompleted() {
    // Passes on at most one reward per video shown, and none for an advertisement from another
    // zone.
    if (std::exchange(rewardOwed_, false)) host_->RaiseNotice();
}

}  // namespace game
