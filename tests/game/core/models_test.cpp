/*
 * Checks the rules the saved models keep for their own values: the better grade stays, numbers out
 * of range are corrected, and settings are written in a fixed order. Models are filled through
 * their methods or by ReadFrom, which puts a JSON literal behind a reader, and both ways must end
 * in a valid model. The purchase test needs a started game, because it takes its model from the
 * manager and moves the fixture's calendar.
 */
#include <nlohmann/json.hpp>

#include "game/core/game_manager.hpp"
#include "game/core/platform_services.hpp"
#include "game/core/prefs_store.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/json_object_store.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/services/ads/configuration.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

// The model reads from the root of the literal, so a dotted name such as level.1 is one flat key.
void ReadFrom(IPersistable& model, const char* json) {
    JsonFileStore reader;
    reader.SetRoot(Json::parse(json));
    model.Read(reader);
}

TEST(LevelProgress, KeepsTheBestGradeAndFillsGaps) {
    // Each row gives the stored grade, the added one and the one to keep, which is the higher of
    // the two. A grade of 6 still counts as 5 stars. Level 6 with grade 0 isn't completed, and
    // adding levels 4 and 6 also creates records for missing ones such as 2.
    const struct { int stored, added, kept; } cases[] = {{4, 3, 4}, {5, 6, 6}, {6, 5, 6}, {3, 5, 5}};
    for (const auto& c : cases) {
        LevelProgress progress;
        progress.AddRange({{4, c.stored, false}, {4, c.added, false}, {6, 0, false}});
        EXPECT_EQ(progress.GetRecord(4)->GetGrade(), c.kept);
        EXPECT_EQ(progress.GetStarTotal(), std::min(c.kept, 5));
        EXPECT_EQ(progress.GetHighestCompleted(), 4);
        EXPECT_EQ(progress.GetRecord(2)->GetLevel(), 2);
    }
}

TEST(PlayerStats, CountsAtLeastOneSession) {
    PlayerStats stats;
    EXPECT_EQ(stats.GetSessionCount(), 1);
    stats.SetSessionCount(6);
    EXPECT_EQ(stats.GetSessionCount(), 6);
    stats.CountSession();
    EXPECT_EQ(stats.GetSessionCount(), 7);
    stats.SetSessionCount(0);
    EXPECT_EQ(stats.GetSessionCount(), 1);
}

TEST(Models, KeepStoredValuesInRange) {
    LevelProgress progress;
    // Reading has to cut the count to kMaxLevel. The grades 99 and -4 add 5 and 0 stars, which
    // makes the total 5.
    ReadFrom(progress, R"({"levels.count":2147483647,"level.1":99,"level.2":-4})");
    EXPECT_EQ(progress.GetHighestLevel(), LevelProgress::kMaxLevel);
    EXPECT_EQ(progress.GetStarTotal(), 5);

    Settings settings;
    ReadFrom(settings, R"({"settings.controlScheme":9,"settings.tiltSensitivity":1.5,"settings.language":"DE",
                          "settings.ratePrompt":false,"settings.version":"0.1"})");
    EXPECT_EQ(settings.controlScheme, ControlScheme::Tilt);
    EXPECT_EQ(settings.GetTiltSensitivity(), 0.5f);
    EXPECT_EQ(settings.displayMode, 6);
    EXPECT_TRUE(settings.promptEnabled) << "a new version asks again";

    PurchaseState purchases;
    ReadFrom(purchases, R"({"purchases.tier":7,"purchases.multiplier":0})");
    EXPECT_EQ(purchases.GetTier(), 3);
    EXPECT_EQ(purchases.bonusMultiplier, 1);
}

TEST(Models, SettingsAreWrittenInTheirOrder) {
    JsonObjectStore store;
    Settings settings;
    settings.Write(store, NullKeyValueWriter::Instance);
    std::vector<std::string> written;
    // Relies on the JSON object keeping insertion order; a sorted one would put hint.album first.
    // The list is compared whole, so a new setting must be entered below at the place where Write
    // puts it.
    for (const auto& [key, value] : store.GetRoot().items()) written.push_back(key);
    const std::vector<std::string> expected = {"hint.extra",
                                               "hint.crash",
                                               "hint.firstRace",
                                               "hint.freePick",
                                               "hint.controls",
                                               "hint.album",
                                               "hint.race",
                                               "hint.goals",
                                               "hint.store",
                                               "settings.controlScheme",
                                               "settings.throttleControl",
                                               "settings.mirrored",
                                               "settings.music",
                                               "settings.sound",
                                               "settings.vibration",
                                               "settings.tiltSensitivity",
                                               "settings.wideWheel",
                                               "settings.language",
                                               "settings.ratePrompt",
                                               "settings.ambience",
                                               "settings.version"};
    EXPECT_EQ(written, expected);
}

TEST(PrefsStore, CountsFromAbsentAndUnparsableValues) {
    PrefsStore::Set("word", "12px");
    // The text 12px isn't taken as 12: it counts as 0 and becomes 1. The absent key also starts
    // from 0, giving -1.
    PrefsStore::Increment("word");
    PrefsStore::Decrement("new");
    EXPECT_TRUE(PrefsStore::ValueEquals("word", "1"));
    EXPECT_EQ(PrefsStore::GetInt("new"), -1);
    PrefsStore::Clear();
    EXPECT_TRUE(PrefsStore::ValueEquals("word", ""));
}

TEST(PlatformServices, DigestsWithMd5) {
    EXPECT_EQ(PlatformServices::Digest(""), "d41d8cd98f00b204e9800998ecf8427e");
}

using Purchases = support::GameFixture;

TEST_F(Purchases, FollowTheConfigurationAndTheWeekend) {
    Start();
    PurchaseState& purchases = GameManager::Instance->GetPurchaseState();
    purchases.ApplyConfiguration(ConfigurationTable({{"19", "1"}, {"30", "lots"}, {"31", "500"}}));
    EXPECT_EQ(purchases.GetCoinPackIds(), (std::array{6, 11, 8, 9}));
    EXPECT_EQ(purchases.GetTierThreshold(), 50'000);
    purchases.SetTier(1);
    // From tier 1 the next tier is within reach but not the one after: 500, the number configured
    // under key 31, is just enough for tier 2, while tier 3 is refused even at 1000.
    EXPECT_TRUE(purchases.CanAdvance(2, 500));
    EXPECT_FALSE(purchases.CanAdvance(2, 499));
    EXPECT_FALSE(purchases.CanAdvance(3, 1000));

    EXPECT_FALSE(purchases.IsWeekendOffer());
    // The fixture's calendar starts outside the weekend offer and three days later lies within it;
    // setting unlock0 ends the offer even then.
    calendar.Advance(TimeSpan::FromDays(3));
    EXPECT_TRUE(purchases.IsWeekendOffer());
    purchases.unlock0 = true;
    EXPECT_FALSE(purchases.IsWeekendOffer());
}

}  // namespace
}  // namespace game
