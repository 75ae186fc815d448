/*
 * Holds the saved counters and the session state, and answers questions that combine several
 * models. Saving and loading hand one ordered list of models, this object among them, to the save
 * coordinator, whose events come back here as alerts for the player. Alerts can be held back by
 * counted handles and are shown when the last one goes. Losing the focus and exiting both trigger
 * a save once Initialize has subscribed.
 */
#include "game/core/game_manager.hpp"

#include <fmt/format.h>

#include <utility>

#include "base/content_names.hpp"
#include "base/random_source.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/game/game.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/notifications/notification_service.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {
namespace {

constexpr int kPrizePickCost = 5;
constexpr int kStartingFreeUses = 10;
/// A regular has come back from more races than this.
constexpr int kRegularRacerReturns = 7;

constexpr const char* kTotalScoreKey = "game.totalScore";
constexpr const char* kFreeUsesKey = "game.freeUses";
// Stores hintCount_. Write and Read share these keys, so changing one cuts existing saves off from
// their value.
constexpr const char* kLifeTokensKey = "game.lifeTokens";

constexpr const char* kHints[] = {
    "Take your time: there is no clock in the career levels."_text,
    "Tight bays are easier in reverse."_text,
    "The whole car has to be inside the bay."_text,
    "Come to a full stop to finish parking."_text,
    "Swing wide before you turn into a bay."_text,
    "Every bump costs a life, however gentle."_text,
    "Collect every coin and finish with five lives for a perfect grade."_text,
    "Perfect levels raise your rank."_text,
    "When you reverse with a trailer, steer the opposite way first."_text,
    "Make small corrections when you reverse with a trailer."_text,
    "Long vehicles cut corners. Leave them extra room."_text,
    "Running a red light costs a life."_text,
    "Look both ways before you cross a lane of traffic."_text,
    "Some bays must be entered facing the right way."_text,
    "Play the bonus level every day to build up a streak."_text,
    "A new reward is waiting in the calendar every day."_text,
    "Daily goals are a quick way to earn prizes."_text,
    "Win races for a chance at new cars."_text,
    "You can replay any level to improve your grade."_text,
    "Try the other control schemes in the settings."_text,
    "The arrow keys and a game controller work too."_text,
    "Open prize boxes to fill your picture album."_text,
};

std::string OutOf(int count, int total) {
    return fmt::format("{} / {}", count, total);
}

}  // namespace

GameManager::GameManager(Game& game)
    : PassiveComponent(game), hints_(std::begin(kHints), std::end(kHints)), spendCost_(kPrizePickCost) {
    // Sets the counters through Read, so their starting values, such as the ten free uses, are
    // stated in one place.
    Read(NullKeyValueStore::Instance);
}

GameManager::~GameManager() = default;

void GameManager::Initialize() {
    purchaseState_.BindConfiguration();
    lifetime_ += GetGame().Deactivated.Subscribe([this] { SaveOnDeactivation(); });
    lifetime_ += GetGame().Exiting.Subscribe([this] { SaveOnExit(); });
    lifetime_ += saveCoordinator_.WriteFailed.Subscribe([this] { TellOfSaveFailure(); });
    lifetime_ += saveCoordinator_.Saved.Subscribe([this] { saveFailureTold_ = false; });
}

void GameManager::Dispose() {
    // Ends the handlers first: they capture this and would otherwise still save or show alerts.
    lifetime_.Clear();
    Changed.Clear();
    // The list points at singletons that go with the game.
    persistables_.clear();
}

const PersistList& GameManager::GetPersistables() {
    // Built on first use and then kept until Dispose. The Instance pointers are copied at that
    // moment, so every singleton listed must exist before the first save or load.
    if (persistables_.empty()) {
        persistables_ = {UserSaveSync::Instance,  this,
                         SocialProfile::Instance, ProfileRoot::Instance,
                         &levelProgress_,         NotificationService::Instance,
                         Wallet::Instance,        &settings_,
                         &playerStats_,           &purchaseState_,
                         FuseService::Instance};
    }
    return persistables_;
}

bool GameManager::Save(std::string_view reason) {
    return saveCoordinator_.Save(GetPersistables(), reason);
}

void GameManager::SaveOnDeactivation() {
    Save("the game lost the focus");
}

void GameManager::SaveOnExit() {
    Save("the game is closing");
}

void GameManager::Load() {
    saveCoordinator_.Load(GetPersistables());
    // The damage is known only after the load. Changed comes last, so its listeners see the loaded
    // models.
    TellOfSaveDamage();
    RaiseChanged();
}

Subscription GameManager::HoldAlerts() {
    // Holds are counted: with two handles alive, dropping the first shows nothing and dropping the
    // second shows all that waited. The handle captures this, so it must not outlive the manager.
    ++alertHolds_;
    return Subscription::OnReset([this] {
        if (--alertHolds_ == 0) ShowHeldAlerts();
    });
}

void GameManager::ShowAlert(const char* textKey) {
    // Only the pointer is kept, so the text must live as long as the wait; the constants passed
    // here are static. Callers check PlatformCommands first, because the direct path below uses it
    // unchecked.
    if (alertHolds_ > 0) return heldAlerts_.push_back(textKey);
    PlatformCommands::Instance->ShowAlert(Translate(textKey));
}

void GameManager::ShowHeldAlerts() {
    // The list is emptied before the loop, so an alert that is held anew while these show cannot
    // change the vector being walked. Without PlatformCommands the waiting alerts are dropped.
    for (const char* textKey : std::exchange(heldAlerts_, {})) {
        if (PlatformCommands::Instance) PlatformCommands::Instance->ShowAlert(Translate(textKey));
    }
}

// Once, until a save gets through again: every save tries anew, and most of them the player never notices.
void GameManager::TellOfSaveFailure() {
    if (std::exchange(saveFailureTold_, true) || !PlatformCommands::Instance) return;
    ShowAlert(kSaveFailedText);
}

void GameManager::TellOfSaveDamage() {
    const SaveCoordinator::SaveDamage damage = saveCoordinator_.GetSaveDamage();
    if (damage == SaveCoordinator::SaveDamage::None || saveDamageTold_ || !PlatformCommands::Instance) return;
    // Set only once the alert can go out, so a load before PlatformCommands exists leaves the
    // notice to a later load. It is never cleared: one notice for the life of this object.
    saveDamageTold_ = true;
    ShowAlert(damage == SaveCoordinator::SaveDamage::OlderCopyLoaded ? kOlderCopyLoadedText
                                                                     : kNewGameStartedText);
}

// These counters belong to the user's store alone; nothing goes to the shared one.
void GameManager::Write(IKeyValueWriter& /*sharedWriter*/, IKeyValueWriter& userWriter) {
    userWriter.SetInt32(kTotalScoreKey, totalScore_);
    userWriter.SetInt32(kFreeUsesKey, freeUseCount_);
    userWriter.SetInt32(kLifeTokensKey, hintCount_);
}

void GameManager::Read(IKeyValueReader& reader) {
    reader.TryGetInt32(kTotalScoreKey, totalScore_, 0);
    reader.TryGetInt32(kFreeUsesKey, freeUseCount_, kStartingFreeUses);
    reader.TryGetInt32(kLifeTokensKey, hintCount_, 0);
    // A negative stored count is raised to zero: -3 free uses become 0, which GetFreeUseState
    // reports as None.
    for (int* count : {&totalScore_, &freeUseCount_, &hintCount_}) *count = std::max(*count, 0);
}

void GameManager::SetTotalCounter(int value) {
    // Read sets the field directly, so loading a score does not report it to the achievements;
    // this does.
    totalScore_ = value;
    ProfileRoot::Achievements().Report(AchievementKind::TotalScore, value);
}

FreeUseState GameManager::GetFreeUseState() const {
    // The widest right wins: the purchase, then the extra for this level, then the counted uses.
    // With no uses left but the extra unlocked, the answer is ThisLevel.
    if (purchaseState_.unlock3) return FreeUseState::Unlimited;
    if (extraUnlocked_) return FreeUseState::ThisLevel;
    return freeUseCount_ > 0 ? FreeUseState::Counted : FreeUseState::None;
}

bool GameManager::CheckStatThreshold() const {
    // Strictly more: 7 returns are not enough, 8 are.
    return playerStats_.runMenuReturns > kRegularRacerReturns;
}

std::string GameManager::GetProgressText() {
    // Static, so it goes through Instance, which must be set.
    return OutOf(Instance->GetProgressTotal(), ProfileRoot::Ranks().GetTopThreshold());
}

std::string GameManager::GetCompletionText() const {
    return OutOf(levelProgress_.GetCompletedCount(), ProfileRoot::Levels().GetLevelCount());
}

bool GameManager::HasPendingRewards() {
    // A false GetCurrentFlags means that the calendar has something waiting, hence the negation.
    return !ProfileRoot::Calendar().GetCurrentFlags() || ProfileRoot::Items().HasAny() ||
           ProfileRoot::Goals().HasClaimable();
}

bool GameManager::IsRunModeActive() {
    // Without a run manager no race counts as active, but ForceRunMode still applies.
    return (LevelRunManager::Instance && LevelRunManager::Instance->IsRunActive()) || ForceRunMode;
}

std::string GameManager::FormatInvariant(int value) {
    return std::to_string(value);
}

std::string GameManager::FormatInvariant(float value) {
    // Plain fmt formatting ignores the locale, so the decimal sign stays a point: 0.5 gives "0.5"
    // everywhere.
    return fmt::format("{}", value);
}

const std::string& GameManager::GetRandomHint() const {
    // The list is never empty: the constructor copies kHints into it and nothing here changes it
    // later.
    return RandomSource::Shared().Pick(hints_);
}

}  // namespace game
