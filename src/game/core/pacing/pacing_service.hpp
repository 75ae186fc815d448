#pragma once

#include <map>
#include <memory>
#include <optional>

#include "base/date_time.hpp"
#include "base/lifetime.hpp"
#include "base/task.hpp"
#include "game/core/passive_component.hpp"
#include "game/core/scene_bases.hpp"
#include "game/services/ads/ad_provider.hpp"

namespace game {

class IConfigurationSource;
class OverlayBreak;

enum class BreakType { None = 0, First = 1, Second = 2, Test = 3 };

/// Decides when the game pauses for an advertisement, and makes the scene switches that one may interrupt.
class PacingService final : public PassiveComponent<PacingService>, public IAdHost {
public:
    /// Developer tool: every occasion at which no break is due gets a test break.
    static inline bool ForceTestBreak = false;

    /// What could show a break right now.
    struct Readiness {
        bool panel = false;
        bool provider = false;
        explicit operator bool() const { return panel || provider; }
    };

    explicit PacingService(Game& game);
    ~PacingService() override;

    void Initialize() override;
    void Dispose() override;

    /// A break has paused the game, or is over.
    Event<> Paused;
    Event<> Resumed;
    /// The rewarded video was watched to its end. Raised before Resumed.
    Event<> Notice;

    /// Switches scenes, through the transition scene when a break is due.
    void SwitchScene(BreakOccasion occasion, std::shared_ptr<Scene> target, bool unloadPrevious);
    /// Shows a break if one is due and ends when the current scene is back. The result is always false.
    Task<bool> RunBreakAndWait(BreakOccasion occasion);
    /// Shows the rewarded video and comes back to the current scene.
    void RunFixedBreak();
    static bool IsFixedZoneAvailable();
    static void PrefetchAds();
    static std::shared_ptr<TransitionSceneBase> GetTransitionScene();

    BreakType DecideBreakType(BreakOccasion occasion);
    Readiness PrepareBreak(BreakOccasion occasion, BreakType type);
    bool CanShowBreak(BreakOccasion occasion);
    /// Shows a break over the current scene. These two answer whether anything was shown.
    bool ShowBreak(BreakOccasion occasion);
    bool ShowFixedZone();

    bool AdsAllowed() const;
    void RefreshAds();
    void RefreshIfTermsMet();
    void ApplyConfiguration(const IConfigurationSource& source);

    void OnPause() override;
    void OnResume() override;
    void RaiseNotice() override;

private:
    /// The least time between two breaks of one type, and when the last one was.
    struct Cooldown {
        int intervalSeconds;
        DateTime stamp;
    };

    bool IsDue(BreakType type, const Cooldown& cooldown, DateTime now) const;
    Readiness DecideAndPrepare(BreakOccasion occasion);
    void VisitTransition(BreakOccasion occasion, bool fixed);
    void OnSceneReturned();
    void Stamp();

    IAdProvider* adProvider_ = nullptr;
    IAdProvider* fixedZoneProvider_ = nullptr;  // stays when ads are switched off
    std::unique_ptr<OverlayBreak> overlayBreak_;
    std::map<BreakOccasion, bool> rules_;
    std::optional<TaskSource<bool>> pendingBreak_;
    Cooldown firstCooldown_;
    Cooldown secondCooldown_;
    BreakType currentType_ = BreakType::None;
    Subscription sceneReturned_;
    Lifetime lifetime_;
};

}  // namespace game
