#include <algorithm>

#include "game/core/save/json_file_store.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "progression_fixture.hpp"

namespace game {
namespace {

class ProfileParts : public Progression {
protected:
    /// A reader over the given values.
    static std::unique_ptr<JsonFileStore> Holding(Json values) {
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
    EXPECT_FALSE(ProfileRoot::Levels().IsLevelPlayable(65));

    // A selection that names a car the player lacks, or none at all, falls back to the first car.
    for (const std::string& selected : {cars.GetEntries()[20]->GetId(), std::string("gone")}) {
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

    achievements.Report(AchievementKind::TotalScore, 24999);
    achievements.Report(AchievementKind::TotalScore, 600000);
    achievements.Report(AchievementKind::TotalScore, 600000);
    achievements.Report(static_cast<AchievementKind>(11), 1000000);
    EXPECT_EQ(announced,
              (std::vector<std::string>{"earned_10000", "earned_25000", "earned_100000", "earned_500000"}));

    // Only the saved flag is kept, so a load that lacks it forgets the achievement.
    achievements.Read(*Holding(Json::object()));
    EXPECT_EQ(achievements.GetCompletedCount(), 0);
}

TEST_F(ProfileParts, AfterALoadElevenKindsAreReportedAndTheAlbumWaitsForItsOwnScreen) {
    for (int opened = 0; ProfileRoot::Items().GetCompleteSetCount() < 1 && opened < 2000; ++opened) {
        PrizeBox box(kItemKinds[opened % kItemKinds.size()]);
        box.Fill();
        box.ClaimAll();
    }
    ASSERT_GE(ProfileRoot::Items().GetCompleteSetCount(), 1);
    Manager().GetPlayerStats().pickupsCollected = 1;
    const auto isCompleted = [](const std::string& id) {
        const auto& all = ProfileRoot::Achievements().GetAchievements();
        return std::ranges::find(all, id, &AchievementDefinition::id)->isCompleted;
    };
    ASSERT_FALSE(isCompleted("coins_1"));

    Manager().RaiseChanged();
    EXPECT_TRUE(isCompleted("coins_1"));
    // Complete picture sets are counted where the album is closed, not after a load.
    EXPECT_FALSE(isCompleted("album_1"));
}

}  // namespace
}  // namespace game
