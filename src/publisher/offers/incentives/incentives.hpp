#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/event.hpp"
#include "publisher/offers/incentives/incentive_web_view_controller.hpp"
#include "publisher/offers/incentives/incentives_http.hpp"

namespace host {
class ModalPresenter;
}

namespace offers {

/// What the game hears of its incentives, always on a later turn.
class IncentivesDelegate {
public:
    virtual void IncentiveActiveDialogPendingDisplay() = 0;
    virtual void IncentiveCriteriaMetDialogPendingDisplay() = 0;
    virtual void IncentiveAwardDialogPendingDisplay() = 0;
    virtual void IncentiveStartWillDismissDialog() = 0;
    virtual void IncentiveActiveWillDismissDialog() = 0;
    virtual void IncentiveCriteriaMetWillDismissDialog() = 0;
    virtual void IncentiveAwardWillDismissDialog() = 0;
    virtual void IncentiveApplyAward(unsigned value) = 0;

protected:
    ~IncentivesDelegate() = default;
};

/// Cross-promotion rewards: this game invites the player to another, and is told when the player has met
/// the goal there, so that it can hand out the award. The incentives server keeps the state; this reads it
/// at the start and whenever the game becomes active again, says which dialog is due, and shows it.
///
/// The game never starts one: the feature is here, but unused.
class Incentives final : public IncentivesHTTPDelegate, public IncentiveWebViewControllerDelegate {
public:
    using Completion = std::function<void()>;

    /// Nothing, and a log line, without a delegate. The delegate must outlive the object. Without a store it
    /// opens `Incentives_DataStore`. With an event, each raise reads the state again.
    static std::unique_ptr<Incentives> Create(IncentivesDelegate* delegate, std::uint32_t orientationMask,
                                              std::shared_ptr<DataStore> dataStore = {},
                                              Event<>* applicationActivated = nullptr);
    ~Incentives();

    // Each shows its dialog on a later turn, unless one is shown already. The completion runs once it is up.
    void PresentStartIncentiveDialog(ModalPresenter* presenter, Completion completion = {});
    void PresentIncentiveActiveDialog(ModalPresenter* presenter, Completion completion = {});
    void PresentIncentiveCriteriaMetDialog(ModalPresenter* presenter, Completion completion = {});
    void PresentIncentiveAwardDialog(ModalPresenter* presenter, Completion completion = {});

    /// The target game's player has met the goal.
    void IncentiveCriteriaMet();
    bool AreAnyIncentivesAvailable() const;
    void TelemetryFlushEvents();
    /// Reads the state from the server again.
    void Synchronise();

    void IncentiveDataUpdated(const std::optional<Incentive>& incentive) override;
    void IncentiveConfigUpdated(const std::optional<IncentiveConfig>& config) override;
    void DismissIncentiveWebView(IncentiveDialogType type) override;
    void IncentiveDataChangeNotification(const Incentive& incentive) override;
    void ApplyAwardNotification() override;

    /// The short id by which the incentives server knows a game: what follows the publisher's prefix.
    static std::string GetServerAppId(const std::string& appId);
    std::string GetBundleId() const;
    const std::optional<Incentive>& GetIncentive() const { return incentive_; }
    const std::optional<IncentiveConfig>& GetIncentiveConfig() const { return incentiveConfig_; }
    const std::shared_ptr<OffersTelemetryProxy>& GetTelemetryProxy() const { return telemetryProxy_; }
    IncentiveWebViewController* GetIncentiveWebViewController() const {
        return incentiveWebViewController_.get();
    }

private:
    Incentives(IncentivesDelegate& delegate, std::uint32_t orientationMask,
               std::shared_ptr<DataStore> dataStore);

    void Notify(void (IncentivesDelegate::*notice)());
    void PresentDialog(ModalPresenter* presenter, Completion completion, const char* operation,
                       const char* dialog, bool sourceFirst);
    bool IsThisApp(const std::optional<std::string>& appId) const;

    IncentivesDelegate& delegate_;
    std::unique_ptr<IncentivesHTTP> incentivesHTTP_;
    std::shared_ptr<DataStore> dataStore_;
    std::optional<Incentive> incentive_;
    std::optional<IncentiveConfig> incentiveConfig_;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::shared_ptr<IncentiveWebViewController> incentiveWebViewController_;
    std::string incentivesBaseUrlString_;
    std::uint32_t orientationMask_;
    Lifetime lifetime_;
};

}  // namespace offers
