/*
 * Tests how a player's progress is saved, exported, restored and kept apart by user. The tests
 * change the profile through Play, take an export as JSON and compare it whole with a later one,
 * so a part that is lost or leaks to another user shows up as a difference. Between the exports
 * they restart, crash, switch users or restore a snapshot.
 */
#include "progression_fixture.hpp"

namespace game {
namespace {

constexpr std::uint64_t kAda = 1001;
// This is 2^53 + 1, which a double cannot hold: an identifier that passed through one would come
// back as 9007199254740992.
constexpr std::uint64_t kBen = 9007199254740993;

class UserSaves : public Progression {
protected:
    /// Changes something in every part of the profile.
    void Play() {
        for (int level = 1; level <= 12; ++level) FinishPerfectly(level);
        Purse().AddPrimary(500);
        Purse().AddSecondary(7);
        ProfileRoot::Levels().UnlockSingleLevel(65);
        ProfileRoot::Cars().UnlockByCode(19);
        ProfileRoot::Items().Add(ItemKind::Postcards, 2);
        ProfileRoot::Items().AddToken();
        ProfileRoot::Items().GetPieces()[200]->Claim();
        // NextDay runs in the loop's step, so the three claims fall on three successive days.
        for (int day = 0; day < 3; ++day, NextDay()) {
            ProfileRoot::Calendar().Refresh();
            ProfileRoot::Calendar().ClaimEntry(*ProfileRoot::Calendar().GetCurrent());
        }
        ProfileRoot::Goals().ActivateAll();
        ProfileRoot::Goals().ReportContact({"van", true, VehicleClass::Van, VehicleColor::Red});
        Manager().RaiseChanged();
    }
};

TEST_F(UserSaves, EverythingComesBackFromASaveAndAResetKeepsOnlyPurchases) {
    const Json fresh = Export();
    Play();
    ProfileRoot::Levels().OnProductPurchased(4);
    const Json played = Export();
    ASSERT_NE(played, fresh);

    Restart();
    EXPECT_EQ(Export(), played);
    Sync().ResetCurrentUser();
    EXPECT_EQ(Export(), fresh);
    // The export equals the fresh one although the purchase still counts, so purchases are not
    // part of what is exported.
    EXPECT_TRUE(ProfileRoot::Levels().IsLevelPlayable(111));
}

TEST_F(UserSaves, TwoUsersNeverSeeEachOthersProgress) {
    ASSERT_TRUE(Sync().SwitchUser(kAda));
    Sync().SetSyncInfo(77, "ada");
    const Json ada = Export();
    ASSERT_TRUE(Sync().SwitchUser(kBen));
    EXPECT_EQ(Sync().GetSyncStamp(), 0);
    Play();
    const Json ben = Export();

    ASSERT_TRUE(Sync().SwitchUser(kAda));
    EXPECT_EQ(Export(), ada);
    EXPECT_TRUE(ProfileRoot::Calendar().GetClaimed().empty());
    EXPECT_EQ(Sync().ExportUserSave(kBen), "");

    // Ben is not the current user across the restart, so his progress has to come from his own
    // stored save.
    ASSERT_TRUE(Sync().SwitchUser(UserSaveSync::kAnonymous));
    Restart();
    ASSERT_TRUE(Sync().SwitchUser(kBen));
    EXPECT_EQ(Export(), ben);
}

TEST_F(UserSaves, NothingChangesWhenTheGameCannotBeSaved) {
    ASSERT_TRUE(Sync().SwitchUser(kAda));
    const Json download = Export();
    Play();
    const Json before = Export();

    SaveCoordinator::SavingDisabled = true;
    EXPECT_FALSE(Sync().SwitchUser(kBen));
    EXPECT_FALSE(Sync().RestoreUserSave(kAda, download));
    // The flag is static and outlives this test, so it is set back before anything else needs to
    // save.
    SaveCoordinator::SavingDisabled = false;

    Restart();
    EXPECT_EQ(Sync().GetCurrentUserId(), kAda);
    EXPECT_EQ(Export(), before);
}

TEST_F(UserSaves, ADamagedSnapshotIsRefusedAndAGoodOneIsRestored) {
    Play();
    const Json snapshot = Export();
    // One more coin makes the present state differ from the snapshot, so a refused restore that
    // still wrote something would show.
    Purse().AddPrimary(1);
    const Json before = Export();
    const auto withCoins = [&](const Json& coins) {
        Json changed = snapshot;
        changed["wallet.coins"] = coins;
        return changed;
    };
    const Json onlyAVersion = {{"sync.version", snapshot.at("sync.version")}};

    for (const Json& bad : {Json::object(), Json::array(), Json("text"), onlyAVersion, withCoins("plenty"),
                            withCoins(1.5), withCoins(1000000000000)})
        EXPECT_FALSE(Sync().RestoreUserSave(0, bad));
    // The snapshot itself is good, but it is offered for a user who is not the current one.
    EXPECT_FALSE(Sync().RestoreUserSave(kAda, snapshot));
    EXPECT_EQ(Export(), before);

    EXPECT_TRUE(Sync().RestoreUserSave(0, snapshot));
    EXPECT_EQ(Export(), snapshot);
    // The download's stamp is saved with it, as after every download.
    Sync().SetSyncInfo(snapshot.at("sync.stamp").get<std::int64_t>(),
                       snapshot.at("sync.tag").get<std::string>());
    Crash();
    EXPECT_EQ(Export(), snapshot);
}

TEST_F(UserSaves, WildValuesInASnapshotAreTamedAndABadGoalIsDroppedAlone) {
    Play();
    const std::size_t dealt = ProfileRoot::Goals().GetActiveGoals().size();
    Json snapshot = Export();
    // An unknown kind costs only the goal that has it, hence the dealt number less one below.
    snapshot["goals.active"]["0"]["kind"] = "Juggling";
    snapshot["goals.count"] = 2000000000;
    snapshot["bonus.streak"] = 2000000000;
    snapshot["wallet.coins"] = -7;
    snapshot["wallet.gems"] = -5;
    snapshot["calendar.state"] = -1;
    snapshot["album.pieces"] = "3,999,x,-1";

    ASSERT_TRUE(Sync().RestoreUserSave(0, snapshot));

    EXPECT_EQ(ProfileRoot::Goals().GetActiveGoals().size(), dealt - 1);
    EXPECT_EQ(ProfileRoot::Bonus().GetAmount(), 10000);
    // A balance may be owed: it stays as it was saved.
    EXPECT_EQ(Purse().GetPrimary(), -7);
    EXPECT_EQ(Purse().GetSecondary(), -5);
    // Of the four entries only 3 survives: 999, x and -1 are dropped without taking the good one
    // along.
    EXPECT_EQ(Export()["album.pieces"], "3");
    EXPECT_EQ(Manager().GetLevelProgress().GetCompletedCount(), 12);
}

}  // namespace
}  // namespace game
