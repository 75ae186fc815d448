/*
 * Decides whether an advertising break may interrupt the game and leads the game through a
 * transition scene to show it. SwitchScene and RunBreakAndWait ask CanShowBreak first; ShowBreak
 * then decides again, since cooldowns and ads may have changed by that time. A decision needs
 * permission for ads, a rule for the occasion, an expired cooldown and an ad in the zone. OnPause
 * and OnResume bracket the break, and both stamp the cooldown that belongs to currentType_.
 * Initialize must run first, because it supplies the rules and intervals.
 */
#include "game/core/pacing/pacing_service.hpp"

#include <limits>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "base/strings.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/overlay_break.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/platform/platform_capabilities.hpp"
#include "game/services/terms/terms_service.hpp"

namespace game {
namespace {

// Used until a configuration arrives: a cooldown this long, about 68 years, keeps IsDue from
// allowing a break.
constexpr int kNeverSeconds = std::numeric_limits<int>::max();
/// The rule that allows a break; any other text forbids it.
constexpr const char* kShowRule = "show";

// Fixed has no row because RunFixedBreak goes to the transition scene without consulting the
// rules.
constexpr std::pair<ConfigId, BreakOccasion> kRuleIds[] = {
    {ConfigId::BreakOnStartLevel, BreakOccasion::StartLevel},
    {ConfigId::BreakOnReturnToMenu, BreakOccasion::ReturnToMenu},
    {ConfigId::BreakOnSpare, BreakOccasion::Spare},
    {ConfigId::BreakOnNextLevel, BreakOccasion::NextLevel},
    {ConfigId::BreakOnRetry, BreakOccasion::Retry},
    {ConfigId::BreakOnLeaveCarSelect, BreakOccasion::LeaveCarSelect},
    {ConfigId::BreakOnReturnToRunMenu, BreakOccasion::ReturnToRunMenu},
};

const char* ZoneOf(BreakType type) {
    if (type == BreakType::First) return AdZone::kFirstBreak;
    return type == BreakType::Second ? AdZone::kSecondBreak : AdZone::kTest;
}

}  // namespace

PacingService::PacingService(Game& game)
    : PassiveComponent(game), firstCooldown_{kNeverSeconds, {}}, secondCooldown_{kNeverSeconds, {}} {}

PacingService::~PacingService() = default;

void PacingService::Initialize() {
    // Runs on every change of the game state, so accepting the terms or buying unlock0 takes
    // effect without a restart.
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { RefreshIfTermsMet(); });
    RefreshIfTermsMet();
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe(
        [this](const IConfigurationSource& source) { ApplyConfiguration(source); });
    ApplyConfiguration(FuseService::Instance->GetConfiguration());
    // Starting both cooldowns now means the first break comes only after a full interval of play.
    firstCooldown_.stamp = secondCooldown_.stamp = Calendar::Now();
}

void PacingService::Dispose() {
    lifetime_.Clear();
    sceneReturned_.Reset();
    overlayBreak_.reset();
}

void PacingService::SwitchScene(BreakOccasion occasion, std::shared_ptr<Scene> target, bool unloadPrevious) {
    if (CanShowBreak(occasion)) {
        LogInfo("A break comes first (occasion {})", static_cast<int>(occasion));
        // The real target travels with the transition scene, which takes its place in the switch
        // below.
        GetTransitionScene()->Configure(occasion, target, false);
        target = GetTransitionScene();
    }
    EngineServices::SceneManager->RequestSwitch(std::move(target), unloadPrevious);
}

Task<bool> PacingService::RunBreakAndWait(BreakOccasion occasion) {
    const TaskSource<bool> ended;
    // One caller can wait at a time. While a break is pending, or when none may be shown, the task
    // is finished at once with false.
    if (!pendingBreak_ && CanShowBreak(occasion)) {
        // Stored before the scenes change, so that OnSceneReturned finds it.
        pendingBreak_ = ended;
        VisitTransition(occasion, false);
    } else {
        ended.SetResult(false);
    }
    return ended.GetTask();
}

void PacingService::RunFixedBreak() {
    VisitTransition(BreakOccasion::Fixed, true);
}

bool PacingService::IsFixedZoneAvailable() {
    return PlatformCapabilities::CanShowAds && FuseService::Instance->IsAdAvailable(AdZone::kRewarded);
}

void PacingService::PrefetchAds() {
    for (const char* zone : {AdZone::kSecondBreak, AdZone::kFirstBreak, AdZone::kRewarded}) {
        FuseService::Instance->IsAdAvailable(zone);
    }
}

std::shared_ptr<TransitionSceneBase> PacingService::GetTransitionScene() {
    return MainGame::Instance->GetScenes().transition;
}

BreakType PacingService::DecideBreakType(BreakOccasion occasion) {
    if (!AdsAllowed()) return BreakType::None;
    if (rules_[occasion]) {
        const DateTime now = Calendar::Now();
        // A stamp in the future would stretch the wait: stamped at 12:00 with a 300 s interval, a
        // clock set back to 10:00 would leave 7500 s. Both cooldowns restart from now instead.
        const bool clockWasSetBack = firstCooldown_.stamp > now || secondCooldown_.stamp > now;
        if (clockWasSetBack) firstCooldown_.stamp = secondCooldown_.stamp = now;
        // The second type is tried first, so it wins when both are due.
        if (IsDue(BreakType::Second, secondCooldown_, now)) return BreakType::Second;
        if (IsDue(BreakType::First, firstCooldown_, now)) return BreakType::First;
    }
    // The test break fills in when nothing else is due or the rule forbids a break, but AdsAllowed
    // still has to pass.
    return ForceTestBreak ? BreakType::Test : BreakType::None;
}

PacingService::Readiness PacingService::PrepareBreak(BreakOccasion occasion, BreakType type) {
    const char* zone = ZoneOf(type);
    const Readiness ready{.panel = overlayBreak_ && overlayBreak_->IsReady(),
                          .provider = adProvider_ && adProvider_->IsAdAvailable(zone)};
    // Fetches a picture for a later break. The readiness returned here keeps the value taken
    // before this request.
    if (overlayBreak_ && !ready.panel) overlayBreak_->Request(zone);
    LogInfo("Break for occasion {} in zone {}: panel ready {}, provider ready {}", static_cast<int>(occasion),
            zone, ready.panel, ready.provider);
    return ready;
}

// More than a question: it sets currentType_, may move both stamps when the clock was set back,
// and may start a picture download.
bool PacingService::CanShowBreak(BreakOccasion occasion) {
    return static_cast<bool>(DecideAndPrepare(occasion));
}

bool PacingService::ShowBreak(BreakOccasion occasion) {
    const Readiness ready = DecideAndPrepare(occasion);
    // The panel goes first. If it is missing or refuses to show, the provider gets its turn with
    // the zone just decided.
    if (ready.panel && overlayBreak_->Show("")) return true;
    if (ready.provider) adProvider_->ShowAd(ZoneOf(currentType_));
    return ready.provider;
}

bool PacingService::ShowFixedZone() {
    if (!fixedZoneProvider_) return false;
    // Taken before ShowAd, so the result describes the zone as it was before the video was
    // requested.
    const bool available = fixedZoneProvider_->IsAdAvailable(AdZone::kRewarded);
    fixedZoneProvider_->ShowAd(AdZone::kRewarded);
    return available;
}

bool PacingService::AdsAllowed() const {
    return TermsService::Instance->IsCriteriaMet() && !GameManager::Instance->GetPurchaseState().unlock0;
}

void PacingService::RefreshAds() {
    FuseService& fuse = *FuseService::Instance;
    // The platform is created once. Later refreshes come through here only while adProvider_ is
    // null, and then just pick the existing platform up again.
    if (!adProvider_ && PlatformCapabilities::HasAdMediation) {
        if (!fuse.HasPlatform()) {
            fuse.CreatePlatform(*this);
            fuse.BindHost();
        }
        adProvider_ = fixedZoneProvider_ = fuse.HasPlatform() ? &fuse : nullptr;
    }

    const bool allowed = AdsAllowed();
    if (adProvider_) {
        if (fuse.HasPlatform()) fuse.SetAdsActive(allowed);
        // fixedZoneProvider_ keeps its value, so the rewarded video remains open to a player who
        // has bought unlock0. With adProvider_ null, the next refresh enters the block above and
        // can restore it.
        if (!allowed) adProvider_ = nullptr;
    }
    if (!allowed) {
        // A purchase may arrive while the panel is up, and the game must not stay paused behind it.
        if (overlayBreak_) overlayBreak_->Close();
        overlayBreak_.reset();
        return;
    }
    if (!overlayBreak_) overlayBreak_ = std::make_unique<OverlayBreak>(*this);
    // Does nothing while a picture is ready or loading, so frequent refreshes cause no extra
    // downloads.
    overlayBreak_->Request("");
}

void PacingService::RefreshIfTermsMet() {
    if (TermsService::Instance->IsCriteriaMet()) RefreshAds();
}

void PacingService::ApplyConfiguration(const IConfigurationSource& source) {
    // A rule text other than the show word, in any letter case, turns its occasion off.
    for (const auto& [id, occasion] : kRuleIds)
        rules_[occasion] = EqualsIgnoreCase(source.GetText(id), kShowRule);
    secondCooldown_.intervalSeconds = source.GetInt(ConfigId::SecondBreakIntervalSeconds);
    firstCooldown_.intervalSeconds = source.GetInt(ConfigId::FirstBreakIntervalSeconds);
}

void PacingService::OnPause() {
    Stamp();
    LogInfo("A break begins");
    MusicPlayer::Instance->PauseForBreak();
    AudioManager::Instance->PauseAll();
    Paused.Raise();
}

void PacingService::OnResume() {
    // Stamping again at the end makes the interval count from the close of the break, so a long
    // break does not use up its own cooldown.
    Stamp();
    LogInfo("The break is over");
    MusicPlayer::Instance->ResumeAfterBreak();
    AudioManager::Instance->ResumeAll();
    Resumed.Raise();
}

void PacingService::RaiseNotice() {
    LogInfo("The video was watched to its end");
    Notice.Raise();
}

bool PacingService::IsDue(BreakType type, const Cooldown& cooldown, DateTime now) const {
    const TimeSpan remaining = TimeSpan::FromSeconds(cooldown.intervalSeconds) - (now - cooldown.stamp);
    // The interval must be exceeded, not just reached: with 180 s, exactly 180 s after the stamp
    // is still too early, and 181 s goes on to the ad check.
    if (remaining >= TimeSpan::Zero()) {
        LogInfo("No break in zone {} for another {:.0f} s", ZoneOf(type), remaining.GetTotalSeconds());
        return false;
    }
    if (FuseService::Instance->IsAdAvailable(ZoneOf(type))) return true;
    LogInfo("Zone {} has no advertisement", ZoneOf(type));
    return false;
}

PacingService::Readiness PacingService::DecideAndPrepare(BreakOccasion occasion) {
    // Kept in a field because ShowBreak and Stamp need the type after this call has returned.
    currentType_ = DecideBreakType(occasion);
    return currentType_ == BreakType::None ? Readiness{} : PrepareBreak(occasion, currentType_);
}

void PacingService::VisitTransition(BreakOccasion occasion, bool fixed) {
    LogInfo("Leaving the scene for a break (occasion {})", static_cast<int>(occasion));
    const std::shared_ptr<Scene>& current = EngineServices::SceneManager->GetCurrent();
    GetTransitionScene()->Configure(occasion, current, fixed);
    // The current scene is kept loaded, since the transition scene was given it as the place to
    // return to.
    EngineServices::SceneManager->RequestSwitch(GetTransitionScene(), false);
    sceneReturned_ = current->Activated.Subscribe([this] { OnSceneReturned(); });
}

void PacingService::OnSceneReturned() {
    // Ends the subscription after one return, so later activations of that scene do not count as
    // the end of a break.
    sceneReturned_.Reset();
    // The field is emptied before the result is set, so code that continues from it can already
    // ask for another break. After a fixed break nobody waits and this is skipped.
    if (const auto ended = std::exchange(pendingBreak_, std::nullopt)) ended->SetResult(false);
}

// Restarts one cooldown only. Every type other than First counts against the second one.
void PacingService::Stamp() {
    (currentType_ == BreakType::First ? firstCooldown_ : secondCooldown_).stamp = Calendar::Now();
}

}  // namespace game
