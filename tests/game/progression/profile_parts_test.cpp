/*
 * Checks the parts of a player's profile one at a time: what each accepts from a save, what it
 * writes back and which events it raises. Saved values are handed to a part's Read through an
 * in-memory store, and the result is seen through its getters or an export of the whole profile.
 * Other cases cut the links between the parts, crash the game after a purchase, or compare texts
 * and names from two sources. Parts are reached through ProfileRoot's static accessors, so the
 * cases work on the shared current profile.
 */
#include <algorithm>

#include "game/core/save/json_file_store.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "progression_fixture.hpp"

namespace game {
namespace {

class ProfileParts : public Progression {
protected:
    /// A reader over the given values.
    static std::unique_ptr<JsonFileStore> Holding(Json values) {
        // The values become the root of a store that stays in memory, so a case can present a
        // damaged or partial save. A key left out of the values is simply missing for the part
        // that reads it.
        auto store = std::make_unique<JsonFileStore>();
        store->SetRoot(std::move(values));
        return store;
    }
};

TEST_F(ProfileParts, SavedListsKeepWhatTheyNameAndSkipTheRest) {
    CarCatalog& cars = ProfileRoot::Cars();
    const std::string third = cars.GetEntries()[2]->GetId();
    const std::string seventh = cars.GetEntries()[6]->GetId();
    const std::string first = cars.GetEntries()[0]->GetId();

    // Each list mixes usable entries with empty ones, unknown names, words and numbers out of
    // range. From the pieces only 3 and 12 remain; from the levels only 65 and 70, the latter in
    // spite of the space before it, while 5 and 400 are dropped.
    const auto saved = Holding({
        {"cars.unlocked", fmt::format(",{},,no such car,{},", third, seventh)},
        {"cars.selected", seventh},
        {"album.pieces", "3,,999,0,-2,x,12"},
        {"pack.singleLevels", "65, 70,,abc,5,400"},
    });
    cars.Read(*saved);
    ProfileRoot::Items().Read(*saved);
    ProfileRoot::Levels().Read(*saved);

    // The first car is always had; the others as listed.
    const Json written = Export();
    EXPECT_EQ(written["cars.unlocked"], fmt::format("{},{},{}", first, third, seventh));
    EXPECT_EQ(cars.GetSelected().GetId(), seventh);
    EXPECT_EQ(written["album.pieces"], "3,12");
    EXPECT_EQ(written["pack.singleLevels"], "65,70");
    // Being named in the single-level list does not make level 65 playable.
    EXPECT_FALSE(ProfileRoot::Levels().IsLevelPlayable(65));

    // A selection that names a car the player lacks, or none at all, falls back to the first car.
    for (const std::string& selected : {cars.GetEntries()[20]->GetId(), std::string("gone")}) {
        // Reading replaces the unlocked cars and does not add to them: the seventh car from the
        // earlier read is gone, and the count of 2 is the first car plus the third.
        const auto other = Holding({{"cars.unlocked", third}, {"cars.selected", selected}});
        cars.Read(*other);
        EXPECT_EQ(cars.GetSelected().GetId(), first) << selected;
        EXPECT_EQ(cars.CountUnlocked(), 2) << selected;
    }
}

TEST_F(ProfileParts, AchievementsOfAKindCompleteInListOrderAndAreAnnouncedOnce) {
    AchievementCatalog& achievements = ProfileRoot::Achievements();
    std::vector<std::string> announced;
    const Subscription changed = achievements.Changed.Subscribe(
        [&](const AchievementDefinition& achievement) { announced.push_back(achievement.id); });

    // One point short of 25000, so only the 10000 achievement completes. The jump to 600000 then
    // completes the next three in list order, and repeating it announces nothing. The report of
    // kind 11 adds nothing either, despite its large value.
    achievements.Report(AchievementKind::TotalScore, 24999);
    achievements.Report(AchievementKind::TotalScore, 600000);
    achievements.Report(AchievementKind::TotalScore, 600000);
    achievements.Report(static_cast<AchievementKind>(11), 1000000);
    EXPECT_EQ(announced,
              (std::vector<std::string>{"earned_10000", "earned_25000", "earned_100000", "earned_500000"}));

    // Only the saved flag is kept, so a load that lacks it forgets the achievement.
    achievements.Read(*Holding(Json::object()));
    // Reading an empty save clears the flags already set, so progress from before the read does
    // not leak into the loaded profile.
    EXPECT_EQ(achievements.GetCompletedCount(), 0);
}

TEST_F(ProfileParts, AfterALoadElevenKindsAreReportedAndTheAlbumWaitsForItsOwnScreen) {
    // Box contents are random, so boxes of alternating kinds are opened until one set is complete,
    // with a cap in case that never happens. The set must exist, or the last check of this case
    // would prove nothing.
    for (int opened = 0; ProfileRoot::Items().GetCompleteSetCount() < 1 && opened < 2000; ++opened) {
        PrizeBox box(ToPrizeBoxType(kItemKinds[opened % kItemKinds.size()]));
        box.Fill();
        box.ClaimAll();
    }
    ASSERT_GE(ProfileRoot::Items().GetCompleteSetCount(), 1);
    Manager().GetPlayerStats().pickupsCollected = 1;
    // Finds the achievement by id and reads the result directly, so the id passed in has to be one
    // from the catalog.
    const auto isCompleted = [](const std::string& id) {
        const auto& all = ProfileRoot::Achievements().GetAchievements();
        return std::ranges::find(all, id, &AchievementDefinition::id)->isCompleted;
    };
    ASSERT_FALSE(isCompleted("coins_1"));

    // Changing the stat alone completed nothing; raising the change event is what passes the stats
    // on to the achievements.
    Manager().RaiseChanged();
    EXPECT_TRUE(isCompleted("coins_1"));
    // Complete picture sets are counted where the album is closed, not after a load.
    EXPECT_FALSE(isCompleted("album_1"));
}

TEST_F(ProfileParts, TheRootHandsOutItsPartsAndLetsGoOfThemWhenDisposed) {
    ProfileRoot& root = *ProfileRoot::Instance;
    // Addresses are compared, so the instance getters and the static accessors must lead to the
    // very same objects and not to equal copies.
    EXPECT_EQ(&root.GetAchievements(), &ProfileRoot::Achievements());
    EXPECT_EQ(&root.GetRanks(), &ProfileRoot::Ranks());
    EXPECT_EQ(&root.GetLevels(), &ProfileRoot::Levels());
    EXPECT_EQ(&root.GetUnlocks(), &ProfileRoot::Unlocks());
    EXPECT_EQ(&root.GetCars(), &ProfileRoot::Cars());
    EXPECT_EQ(&root.GetBonus(), &ProfileRoot::Bonus());
    EXPECT_EQ(&root.GetItems(), &ProfileRoot::Items());
    EXPECT_EQ(&root.GetCalendar(), &ProfileRoot::Calendar());
    EXPECT_EQ(&root.GetGoals(), &ProfileRoot::Goals());
    EXPECT_EQ(&root.GetPrizePool(), &ProfileRoot::PrizePool());

    ProfileRoot::Goals().ActivateAll();
    const auto goal = FindGoal<UseItemGoal>();
    ASSERT_TRUE(goal);
    int asked = 0;
    const Subscription requested = ProfileRoot::Goals().LevelRequested.Subscribe([&](int) { ++asked; });
    // Shows that the link works before it is cut. Without this first request, a count that stays
    // at 1 after the disposal would say nothing.
    ProfileRoot::Goals().Pursue(*FindGoal<CompleteLevelGoal>());
    ASSERT_EQ(asked, 1);

    root.Dispose();
    // The parts can still be reached after Dispose; what is gone is the wiring between them. A
    // used item no longer reaches the goals through the event, whereas ReportItemUsed calls them
    // directly and still completes the goal.
    ProfileRoot::Items().ItemUsed.Raise(ItemKind::Mixed);
    EXPECT_FALSE(goal->IsCompleted()) << "the goals no longer hear of used items";
    ProfileRoot::Goals().Pursue(*FindGoal<CompleteLevelGoal>());
    EXPECT_EQ(asked, 1) << "nor lead anywhere";
    ProfileRoot::Goals().ReportItemUsed(ItemKind::Mixed);
    EXPECT_TRUE(goal->IsCompleted()) << "a report of its own still counts";
}

TEST_F(ProfileParts, EveryAchievementReadsItsTextsFromTheFile) {
    for (const AchievementDefinition& achievement : ProfileRoot::Achievements().GetAchievements()) {
        EXPECT_FALSE(achievement.captionKey.empty()) << achievement.id;
        // The first two texts must equal the keys they are shown under, while the third only has
        // to be filled in. The id is printed so that a failure names its achievement.
        EXPECT_EQ(achievement.textA, achievement.captionKey) << achievement.id;
        EXPECT_EQ(achievement.textB, achievement.detailKey) << achievement.id;
        EXPECT_FALSE(achievement.textC.empty()) << achievement.id;
    }
}

TEST_F(ProfileParts, APaidPackIsCaptionedAsItsRowInTheStore) {
    // Asserted first, because the loop would pass without checking anything if the list were
    // empty.
    ASSERT_EQ(ProfileRoot::Levels().GetPaidPacks().size(), 3u);
    for (const PaidLevelPack* pack : ProfileRoot::Levels().GetPaidPacks())
        EXPECT_EQ(pack->GetCaption(), StoreCatalogBuilder::Describe(pack->GetProductId()).title);
}

TEST_F(ProfileParts, TheOneTimeOfferIsSavedUsedWithItsCoins) {
    Purse().Read(*Holding({{"wallet.offer", 1}}));
    ASSERT_TRUE(Purse().IsOfferAvailable());
    Purse().TriggerOfferPurchase();
    // The crash follows the purchase with no save call in between, so the purchase itself must
    // have stored both the used offer and the coins. Saving only one of them would lose the coins
    // or bring the offer back.
    Crash();
    EXPECT_FALSE(Purse().IsOfferAvailable());
    EXPECT_GT(Purse().GetPrimary(), 0);
}

TEST_F(ProfileParts, TheFirstTenCarsHaveNamesAndTheRestGoByTheirIds) {
    const auto& cars = ProfileRoot::Cars().GetEntries();
    ASSERT_EQ(cars.size(), 45u);
    // Entries count from 0, so index 9 is the tenth car and the last with a name of its own; from
    // index 10 on the name equals the id.
    EXPECT_EQ(cars[9]->GetName(), "Zenith");
    for (std::size_t index = 10; index < cars.size(); ++index)
        EXPECT_EQ(cars[index]->GetName(), cars[index]->GetId());
}

TEST_F(ProfileParts, ModelsHaveSettersForWhatTheyHold) {
    CarCatalog other;
    CarCatalogEntry car("car9", "Nine", 20, PriceKind::Money, 9, ProfileRoot::Cars());
    car.SetId("car12");
    car.SetName("Twelve");
    car.SetCode(25);
    car.SetPriceKind(PriceKind::Coins);
    car.SetIndex(12);
    // The entry was built with the profile's catalog and now refers to another one. The address
    // check below shows that it refers to that catalog instead of copying it.
    car.SetCatalog(other);
    EXPECT_EQ(car.GetId(), "car12");
    EXPECT_EQ(car.GetName(), "Twelve");
    EXPECT_EQ(car.GetCode(), 25);
    EXPECT_EQ(car.GetPriceKind(), PriceKind::Coins);
    EXPECT_EQ(car.GetIndex(), 12);
    EXPECT_EQ(&car.GetCatalog(), &other);

    Piece piece("piece_1", 1, PieceCategory::Signs);
    PieceSet set(0);
    piece.SetName("piece_2");
    piece.SetNumber(2);
    piece.SetCategory(PieceCategory::Cars);
    piece.SetSet(&set);
    EXPECT_EQ(piece.GetName(), "piece_2");
    EXPECT_EQ(piece.GetNumber(), 2);
    EXPECT_EQ(piece.GetCategory(), PieceCategory::Cars);
    EXPECT_EQ(piece.GetSet(), &set);
    const auto prize = Prize::CreateRewardPrize(RewardPrizeType::Coins, 100, "coins");
    // The caller gives only type, amount and name; the number 0 and the Rewards category come from
    // the factory.
    EXPECT_EQ(prize->GetNumber(), 0);
    EXPECT_EQ(prize->GetCategory(), PieceCategory::Rewards);

    RankTable& ranks = ProfileRoot::Ranks();
    // The current rank is a reference to a row of the table, which the comparison of addresses
    // confirms.
    ranks.SetCurrent(ranks.GetRanks()[3]);
    EXPECT_EQ(&ranks.GetCurrent(), &ranks.GetRanks()[3]);

    ControlSettingGoal goal(ControlSettingChoice::Pedals, 2);
    goal.SetChoice(ControlSettingChoice::Wheel);
    // The kind is a stored value, separate from the goal's class: it can be changed while the
    // object remains a ControlSettingGoal and keeps its choice.
    goal.SetKind(GoalKind::CompleteLevel);
    goal.SetReward(std::make_shared<CoinsReward>(7));
    EXPECT_EQ(goal.GetChoice(), ControlSettingChoice::Wheel);
    EXPECT_EQ(goal.GetKind(), GoalKind::CompleteLevel);
    EXPECT_EQ(goal.GetReward().GetKind(), RewardKind::Coins);
}

}  // namespace
}  // namespace game
