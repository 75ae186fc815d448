#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/core/save/persistable.hpp"
#include "game/services/ads/ad_provider.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/services/ads/fuse_platform.hpp"

namespace game {

/// How a level ended. An abandoned one has only its number.
struct LevelEndReport {
    int level = 0;
    int earnedCoins = 0;
    bool completed = false;
    int pickups = 0;
    int grade = 0;
    int deductions = 0;
};

/// Advertisements, analytics and the remote configuration.
/// Without its platform object it shows and sends nothing, and the configuration is the saved one.
class FuseService final : public PassiveComponent<FuseService>, public IAdProvider, public IPersistable {
public:
    explicit FuseService(Game& game) : PassiveComponent(game) {}

    void Dispose() override;

    Event<const IConfigurationSource&> ConfigurationChanged;
    const IConfigurationSource& GetConfiguration() const { return configuration_; }
    std::string GetText(ConfigId id) const { return configuration_.GetText(id); }
    int GetInt(ConfigId id) const { return configuration_.GetInt(id); }
    float GetFloat(ConfigId id) const { return configuration_.GetFloat(id); }
    /// Takes over the values that the platform has received.
    void RefreshConfiguration();

    /// The host must outlive the platform object, which goes at Dispose.
    void CreatePlatform(IAdHost& host);
    bool HasPlatform() const { return platform_ != nullptr; }
    FusePlatform* GetPlatform() const { return platform_.get(); }
    /// Starts the session, once, and refreshes the configuration.
    void BindHost();
    bool IsSessionStarted() const;
    void DisplayNotifications();

    /// Switches the two kinds of break on or off. The rewarded video stays on offer.
    void SetAdsActive(bool active) { adsActive_ = active; }
    bool IsAdAvailable(std::string_view zone) override;
    void ShowAd(std::string_view zone) override;

    void RegisterCurrency(CurrencyType type, int balance);
    void RegisterLevel(int level);
    void RegisterEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                       const EventVariables& variables = {});
    void RegisterPurchase(const PurchaseReport& transaction);
    void RegisterProductList(const std::vector<ProductReport>& products);

    void LogRunEvent(const std::string& choiceName, int level, const std::string& carId);
    void LogDailyBonusEvent(int level, int amount);
    void LogLevelEnd(const LevelEndReport& report);

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    void SetConfiguration(ConfigurationTable::Values values);
    void OnAdClosed();
    void OnRewardedVideoCompleted();

    ConfigurationTable configuration_;
    std::unique_ptr<FusePlatform> platform_;
    IAdHost* host_ = nullptr;
    bool adsActive_ = true;
    bool sessionRequested_ = false;
    bool adShowing_ = false;
    bool rewardOwed_ = false;
    Lifetime lifetime_;
};

}  // namespace game
