/*
 * Plays through a whole profile at the level of its records and checks how far it gets, with and
 * without the paid packs. Finished levels are reported to the catalog and the unlocks, which may
 * open further levels, and these feed the same loop until none is left. Bonuses, store items and
 * prize boxes are then added on top, before a restart and the final counts. The other cases look
 * at the order of levels across locked packs and at the make-up of a prize board.
 */
#include <algorithm>

#include "game/level/race/level_run_manager.hpp"
#include "game/progression/rewards/prize_pool.hpp"
#include "game/services/store/store_manager.hpp"
#include "progression_fixture.hpp"

namespace game {
namespace {

class Career : public Progression {
protected:
    /// Finishes every level that is or becomes open, in order, reporting as the level scene does.
    static void PlayAllOpenLevels() {
        LevelCatalog& levels = ProfileRoot::Levels();
        const LevelProgress& progress = Manager().GetLevelProgress();
        // The level is assigned inside the condition. The loop ends when the first unfinished
        // level handed back is one already completed, meaning that nothing open is left. The
        // record added by FinishPerfectly is what moves it on; without it the same level would
        // come back endlessly.
        for (int level = 0; !progress.IsCompleted(level = levels.GetFirstUnfinishedLevel());) {
            FinishPerfectly(level);
            // Reported after every level, because a pack opened by the new count or rank must be
            // visible to the next search. The rank requirement is measured by the image number,
            // not by the rank's own number.
            levels.ReportProgress(PackRequirementKind::CompletedLevels, progress.GetCompletedCount());
            levels.ReportProgress(PackRequirementKind::Rank, ProfileRoot::Ranks().GetCurrent().imageNumber);
            ProfileRoot::Unlocks().Report(UnlockKind::CompletedLevels, progress.GetCompletedCount());
        }
    }
};

TEST_F(Career, TheFreeLevelsOpenEveryRequirementPackAndTheRaces) {
    int packsOpened = 0;
    int racesOpened = 0;
    const Subscription packs = ProfileRoot::Levels().PackUnlocked.Subscribe([&] { ++packsOpened; });
    const Subscription races =
        LevelRunManager::Instance->AvailabilityChanged.Subscribe([&] { ++racesOpened; });

    PlayAllOpenLevels();
    Restart();

    EXPECT_EQ(packsOpened, 14);
    EXPECT_EQ(racesOpened, 1);
    EXPECT_EQ(Manager().GetLevelProgress().GetCompletedCount(), 150);
    EXPECT_EQ(ProfileRoot::Ranks().GetCurrent().number, 12);
    EXPECT_TRUE(ProfileRoot::Levels().IsLevelPlayable(300));
    // Playable levels need not be contiguous: 300 is open while 61 is still locked.
    EXPECT_FALSE(ProfileRoot::Levels().IsLevelPlayable(61));
    EXPECT_TRUE(LevelRunManager::Instance->IsUnlocked());
}

TEST_F(Career, WithThePaidPacksItReachesTheTopRankAndAllAchievements) {
    // Granted before playing, so that the loop also finds the levels of these packs.
    for (const int product : {3, 4, 5}) StoreManager::Instance->GrantItem(product);
    PlayAllOpenLevels();
    for (int day = 0; day < 90; ++day, NextDay()) {
        ASSERT_TRUE(ProfileRoot::Bonus().Refresh());
        // The claim is made for the current level, so the bonus level has to be set first.
        // TryClaim only returns the amount; the purse and the total score are raised by hand, and
        // value() throws on a day that pays nothing.
        Manager().SetCurrentLevel(ProfileRoot::Bonus().GetBonusLevel());
        const int bonus = ProfileRoot::Bonus().TryClaim().value();
        Purse().AddPrimary(bonus);
        Manager().SetTotalCounter(Manager().GetTotalScore() + bonus);
    }
    for (int tier = 0; tier < 3; ++tier) StoreManager::Instance->BuyWithCoins(ProductId::kNextTier);
    // Boxes are opened kind by kind in rotation. Their contents are random, so the cap of 2000
    // ends the loop even if 80 sets are never completed.
    for (int opened = 0; ProfileRoot::Items().GetCompleteSetCount() < 80 && opened < 2000; ++opened) {
        PrizeBox box(ToPrizeBoxType(kItemKinds[opened % kItemKinds.size()]));
        box.Fill();
        box.ClaimAll();
    }
    // As the album does when it is closed.
    ProfileRoot::Achievements().Report(AchievementKind::CompleteSets,
                                       ProfileRoot::Items().GetCompleteSetCount());
    PlayerStats& stats = Manager().GetPlayerStats();
    // Written straight into the stats with no report beside them, so the restart has to come
    // before the achievements are counted.
    stats.pickupsCollected = stats.impacts = stats.trailersParked = 100;
    Restart();

    EXPECT_EQ(ProfileRoot::Ranks().GetCurrent().number, 18);
    EXPECT_EQ(ProfileRoot::Ranks().GetPointsToNextRank(), 0);
    EXPECT_EQ(ProfileRoot::Achievements().GetCompletedCount(), 34);
    for (const auto& achievement : ProfileRoot::Achievements().GetAchievements()) {
        EXPECT_FALSE(achievement.captionKey.empty() || achievement.textC.empty() ||
                     achievement.platformId.empty())
            << achievement.id;
    }
}

TEST_F(Career, TheNextLevelAndTheListPositionSkipLockedPacks) {
    LevelCatalog& levels = ProfileRoot::Levels();
    // Pairs of current level and expected next one. After 60 the search jumps to 161, after 170 to
    // 221, and after 230 it wraps round to 1, each time passing over levels that are locked.
    const std::pair<int, int> nextLevels[] = {{0, 1}, {59, 60}, {60, 161}, {170, 221}, {230, 1}, {300, 1}};
    for (const auto& [current, next] : nextLevels) {
        Manager().SetCurrentLevel(current);
        EXPECT_EQ(levels.GetNextLevel(), next) << current;
    }
    EXPECT_FALSE(levels.IsLevelPlayable(0));
    EXPECT_EQ(levels.GetListPosition(), 0);

    for (int level = 1; level <= 60; ++level) FinishPerfectly(level);
    Manager().SetCurrentLevel(ProfileRoot::Bonus().GetBonusLevel());
    ASSERT_TRUE(ProfileRoot::Bonus().TryClaim());
    EXPECT_EQ(levels.GetListPosition(), 1 + 60 + 2);
}

TEST_F(Career, APrizeBoardHoldsOneCarAndNeverTheFirst) {
    for (int board = 0; board < 200; ++board) {
        // Draws are random, hence 200 boards. Once everything but cars is erased, exactly one slot
        // must remain, and that check is also what justifies the cast to CarReward below.
        auto slots = ProfileRoot::PrizePool().Draw(5);
        ASSERT_EQ(slots.size(), 5u);
        std::erase_if(slots, [](const RewardSlot& slot) { return slot.GetKind() != RewardKind::Car; });
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_GT(static_cast<CarReward&>(*slots[0].GetReward()).GetCar().GetIndex(), 1);
    }
}

}  // namespace
}  // namespace game
