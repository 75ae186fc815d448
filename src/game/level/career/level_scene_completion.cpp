// What follows when a career level is won: records, reports, pay, the receipt and the awards.

#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/career/level_scene.hpp"
#include "game/level/results/level_result.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/levels/unlock_tracker.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/popups/notification_prompt_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/screens/results/level_results_popup.hpp"
#include "game/screens/results/rate_prompt_popup.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/notifications/notification_service.hpp"

namespace game {
namespace {

constexpr TimeSpan kPromptDelay = TimeSpan::FromMilliseconds(250);

void RecordEarnings(const LevelResult& result) {
    GameManager& manager = *GameManager::Instance;
    const int level = manager.GetCurrentLevel();
    // The pay is logged without the bonus: a total of 120 with a bonus of 20 is logged as 100.
    FuseService::Instance->LogLevelEnd({level, result.GetTotal() - result.GetBonus(), true,
                                        result.GetPickupsCollected(), result.GetGrade(),
                                        result.GetDeductions()});
    // The bonus is logged as it was before the multiplier: 200 at a multiplier of 2 is logged as
    // 100. The multiplier must not be zero when there is a bonus.
    if (result.GetBonus() > 0) {
        FuseService::Instance->LogDailyBonusEvent(
            level, result.GetBonus() / manager.GetPurchaseState().bonusMultiplier);
        ProfileRoot::Achievements().Report(AchievementKind::BonusStreak, ProfileRoot::Bonus().GetStreak());
    }
    PlayerStats& stats = manager.GetPlayerStats();
    PlayerStats::Add(stats.deductionTotal, result.GetDeductions());
    PlayerStats::Add(stats.playCount);
    PlayerStats::Add(stats.bonusTotal, result.GetBonus());
}

}  // namespace

// Runs when the state changes to `Finished`. The record is added first, because the counts
// reported to levels, goals and unlocks are read back from the progress and must include this
// level. The result is built from the same grade and perfect mark that went into the record.
void LevelScene::CompleteLevel() {
    GameManager& manager = *GameManager::Instance;
    // The record, the bonus and the pay reach the file together.
    const SaveHold hold;
    // Both marks depend on the lives left, so they are taken before anything else can change them.
    const int grade = LevelResult::GradeFromCount(*playState_, GetLives());
    const bool perfect = LevelResult::IsPerfect(*playState_, GetLives());
    manager.GetLevelProgress().AddRecord(LevelRecord(manager.GetCurrentLevel(), grade, perfect));
    ProfileRoot::Levels().ReportProgress(PackRequirementKind::CompletedLevels,
                                         manager.GetLevelProgress().GetCompletedCount());
    ReportGoals();
    ReportRank();
    LeaderboardService::Instance->Sync();

    LevelResult result(*playState_, incidents_, grade, perfect);
    ProfileRoot::Goals().ReportLevelCompleted(result);
    ShowResults(result);
    result.Claim();
    RecordEarnings(result);

    // Remembered before the flag is cleared below: `OnItemListClosed` and `GoToNextLevel` need it
    // later, when the manager no longer knows.
    alternateNext_ = manager.GetExtraUnlocked();
    manager.SetExtraUnlocked(false);
    manager.Save("Level completed");
}

void LevelScene::ReportGoals() {
    const LevelProgress& progress = GameManager::Instance->GetLevelProgress();
    AchievementCatalog& achievements = ProfileRoot::Achievements();
    achievements.Report(AchievementKind::CompletedLevels, progress.GetCompletedCount());
    ProfileRoot::Unlocks().Report(UnlockKind::CompletedLevels, progress.GetCompletedCount());

    const RecordCounts counts = CountRecords(progress);
    achievements.Report(AchievementKind::TopGrades, counts.topGrades);
    // The comparison is strict, so the level numbered `kLastEarlyLevel` itself does not count. One
    // hard impact anywhere in the run is enough to lose it.
    if (!hadImpact_ && GameManager::Instance->GetCurrentLevel() > RecordCounts::kLastEarlyLevel) {
        achievements.Report(AchievementKind::CleanLateLevel, 1);
    }
    achievements.Report(AchievementKind::ListedLevels, counts.listedCompleted);
}

void LevelScene::ReportRank() {
    const RankRecord& rank = ProfileRoot::Ranks().GetCurrent();
    // Compares addresses, not contents. This relies on `GetCurrent` returning a reference to the
    // same record for as long as the rank is the same.
    rankChanged_ = &rank != rankSource_;
    if (!rankChanged_) return;
    itemListPopup_->AddRankChange(*rankSource_, rank);
    // Packs, achievements and unlocks all measure the rank by its image number, and hear of it
    // only when it has changed.
    ProfileRoot::Levels().ReportProgress(PackRequirementKind::Rank, rank.imageNumber);
    ProfileRoot::Achievements().Report(AchievementKind::Rank, rank.imageNumber);
    ProfileRoot::Unlocks().Report(UnlockKind::Rank, rank.imageNumber);
}

// Sets up the chain that ends a level: the reveal finishes, the list of awards opens, its closing
// leads to `OnItemListClosed`, and the buttons come last. The subscriptions are made before the
// popup is shown, so none of its events is missed.
void LevelScene::ShowResults(const LevelResult& result) {
    resultsPopup_ = std::make_shared<LevelResultsPopup>();
    resultsPopup_->SetResult(result);
    runLifetime_ += resultsPopup_->RevealFinished.Subscribe(
        [this] { runLifetime_ += OpenPopup(itemListPopup_, [this] { OnItemListClosed(); }); });
    runLifetime_ += resultsPopup_->MenuRequested.Subscribe([this] { GoToMenu(); });
    runLifetime_ += resultsPopup_->RetryRequested.Subscribe([this] { RetryLevel(); });
    runLifetime_ += resultsPopup_->NextLevelRequested.Subscribe([this] { GoToNextLevel(); });
    ShowMenu(resultsPopup_);
}

// At most one prompt follows a level, and the notification prompt goes first if both are due. The
// result buttons wait for the prompt's end, so every path from here has to reach `ShowButtons`, or
// the player could not leave the results.
void LevelScene::OnItemListClosed() {
    NotificationService& reminders = *NotificationService::Instance;
    if (alternateNext_ && !reminders.IsPromptShown() && !reminders.IsAuthorized()) {
        // Marked when the prompt is scheduled, not when it is answered, so it is not scheduled
        // again after a later level.
        reminders.SetPromptShown(true);
        // The delayed call is held by `runLifetime_`, as it uses the results popup of this run.
        runLifetime_ += EngineServices::Scheduler->After(kPromptDelay, [this] { ShowNotificationPrompt(); });
    } else if (GameManager::Instance->GetSettings().IsTenthPlay()) {
        runLifetime_ += EngineServices::Scheduler->After(kPromptDelay, [this] { ShowPlayPrompt(); });
    } else {
        resultsPopup_->ShowButtons();
    }
}

void LevelScene::ShowNotificationPrompt() {
    const auto prompt = std::make_shared<NotificationPromptPopup>();
    runLifetime_ += OpenQuestion(prompt);
    // Any answer brings the buttons; which one it was makes no difference here.
    runLifetime_ += prompt->Answered.Subscribe([this] { resultsPopup_->ShowButtons(); });
}

void LevelScene::ShowPlayPrompt() {
    runLifetime_ += OpenPopup(std::make_shared<RatePromptPopup>(), [this] { resultsPopup_->ShowButtons(); });
}

}  // namespace game
