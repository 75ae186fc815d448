/*
 * Plays through the host's services as a player would: a test calls a service, taps the buttons of
 * the modal it brings up, steps the host and checks what was reported. Several tests restart the
 * host halfway, or replace a client, to see what is remembered and what is not. Services are
 * fetched again from `host` after a restart. Subscriptions go into the fixture's lifetime.
 */
#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "host/services/ad_client.hpp"
#include "host/services/game_service.hpp"
#include "host/services/notification_centre.hpp"
#include "host/services/share_sheet.hpp"
#include "host/services/social_client.hpp"
#include "host/services/store.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "support/host/host_fixture.hpp"

namespace host {
namespace {

constexpr const char* kPermanent = "brellivantor.3";
constexpr const char* kConsumable = "brellivantor.6";

class HostServices : public support::HostFixture {
protected:
    // Starts the host afresh and returns the new store; a reference from an earlier call belongs
    // to the host before. The old subscriptions are dropped before the restart, and `reported_` is
    // emptied before observing, so after the step it holds only what this start reported.
    Store& OpenStore() {
        lifetime_.Clear();
        RestartHost();
        reported_.clear();
        lifetime_ += host->GetStore().Observe(
            [this](const auto& batch) { reported_.insert(reported_.end(), batch.begin(), batch.end()); });
        Step();
        return host->GetStore();
    }

    // The batches joined in the order they came, so an index follows the order of the payments.
    std::vector<Transaction> reported_;
    Lifetime lifetime_;
};

TEST_F(HostServices, APurchaseIsReportedAtEveryStartUntilItIsFinished) {
    OpenStore().AddPayment(kConsumable);
    Look("store");
    EXPECT_NE(ReadTopModal().find("No real money"), std::string::npos);
    Tap("Buy");
    Step();
    ASSERT_EQ(reported_.size(), 1u);
    // Copied, because OpenStore empties the list it comes from.
    const std::string id = reported_[0].id;

    Store& store = OpenStore();
    ASSERT_EQ(reported_.size(), 1u);
    // The same id shows that the purchase is reported again, not made a second time.
    EXPECT_EQ(reported_[0].id, id);
    EXPECT_TRUE(store.FinishTransaction(id));

    OpenStore();
    EXPECT_TRUE(reported_.empty());
}

TEST_F(HostServices, CancellingFailsAndARestoreBringsBackOnlyPermanentItems) {
    Store& store = OpenStore();
    for (const char* key : {kPermanent, kConsumable, "brellivantor.4"}) store.AddPayment(key);
    // The payments are answered in the order they were added: the permanent and the consumable
    // item are bought, and the third is cancelled, which makes it `reported_[2]`.
    for (const char* button : {"Buy", "Buy", "Cancel"}) Tap(button);
    Step();
    ASSERT_EQ(reported_.size(), 3u);
    EXPECT_EQ(reported_[2].error, PaymentFailure(PaymentError::Cancelled));

    reported_.clear();
    // Holds the count at the moment the event is raised, and stays empty if it never is. A value
    // of 1 shows that the restored item was reported before the event, and that neither the
    // consumable nor the cancelled one came back.
    std::optional<std::size_t> reportedAtEnd;
    lifetime_ += store.RestoreFinished.Subscribe([&] { reportedAtEnd = reported_.size(); });
    store.RestoreCompletedTransactions();
    Step();

    ASSERT_EQ(reportedAtEnd, 1u);
    EXPECT_EQ(reported_[0].productKey, kPermanent);
    EXPECT_EQ(reported_[0].state, TransactionState::Restored);
}

TEST_F(HostServices, TheGameServiceAlwaysAnswersAndKeepsTheBestScore) {
    std::shared_ptr<Modal> offered;
    int answersWithoutView = 0;
    const auto handler = [&](std::shared_ptr<Modal> view) {
        // A call without a view means that signing in is settled, one way or the other; a call
        // with one offers it for the game to present.
        answersWithoutView += view ? 0 : 1;
        offered = std::move(view);
    };
    host->GetGameService().SetAuthenticateHandler(handler);
    Step();
    host->GetModals().Present(std::move(offered));
    Tap("Cancel");
    EXPECT_EQ(answersWithoutView, 1);
    EXPECT_FALSE(host->GetGameService().ReportScore("levels", 5));

    // The first view was moved away above, so this is one the handler was given after the cancel.
    host->GetModals().Present(std::move(offered));
    Step();
    platform.GetInput().SendText("Ada");
    Look("sign_in");
    Hit(Keys::Enter);
    EXPECT_EQ(answersWithoutView, 2);
    // Both reports are accepted, but the lower one does not replace the 50 that is read back after
    // the restart.
    for (const int score : {50, 40}) EXPECT_TRUE(host->GetGameService().ReportScore("levels", score));
    EXPECT_TRUE(host->GetGameService().ReportAchievement("first"));

    RestartHost();
    GameService& service = host->GetGameService();
    service.SetAuthenticateHandler(handler);
    Step();
    EXPECT_EQ(service.GetLocalPlayer().alias, "Ada");
    EXPECT_EQ(service.GetScore("levels", service.GetLocalPlayer()), 50);
    service.Describe({{"levels", "Levels", 300}, {"coins", "Coins", 900000}},
                     {{"first", "First Park", "Finish a level."}, {"more", "Regular", "Finish 40 levels."}});
    service.ShowLeaderboards();
    Look("leaderboards");
    Tap("Close");
    service.ShowAchievements();
    Look("achievements");
    // One of the two described achievements was reported: "first", but not "more".
    EXPECT_NE(ReadTopModal().find("1 / 2"), std::string::npos);
}

TEST_F(HostServices, PermissionIsAskedOnceAndADueReminderWaitsForTheNextStart) {
    ManualCalendar calendar(DateTime(2025, 6, 10));
    int granted = 0;
    // Adds 1 only when allowed, so a final count of 2 means that both requests were granted, the
    // second with no tap on "Allow".
    host->GetNotifications().RequestAuthorization([&](bool allowed) { granted += allowed; });
    Look("permission");
    Tap("Allow");
    host->GetNotifications().Schedule({"Come back", "day", Calendar::UtcNow() + TimeSpan::FromDays(1)});
    host->GetNotifications().Schedule({"Come back", "week", Calendar::UtcNow() + TimeSpan::FromDays(7)});
    Step();

    // After two days the reminder set for one day is due and the one for seven is not, so a single
    // TakeDue finds something.
    calendar.Advance(TimeSpan::FromDays(2));
    RestartHost();
    host->GetNotifications().RequestAuthorization([&](bool allowed) { granted += allowed; });
    Step(2);

    EXPECT_EQ(granted, 2);
    EXPECT_EQ(host->GetNotifications().TakeDue().value().tag, "day");
    EXPECT_FALSE(host->GetNotifications().TakeDue());
}

TEST_F(HostServices, ASocialLoginReportsACancelAndItsTokenOpensTheNextSessionSilently) {
    const auto makeClient = [] { return std::make_unique<SocialClient>("http://social.localhost", "app"); };
    auto client = makeClient();
    int changes = 0;
    lifetime_ += client->SessionStateChanged.Subscribe([&] { ++changes; });
    // With false, no login is shown: the session opens only from a remembered token, and there is
    // none yet.
    EXPECT_FALSE(client->OpenSession(false, "profile"));

    client->OpenSession(true, "profile");
    Tap("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return changes == 1; }));
    EXPECT_FALSE(client->IsOpen() || client->IsOpening());
    client->OpenSession(true, "profile");
    Tap("Create");
    ASSERT_TRUE(WaitUntil([&] { return changes == 2; }));
    const std::string token = client->GetAccessToken();

    // A new client has nothing from the old one in memory, so the token it opens with was stored.
    client = makeClient();
    EXPECT_TRUE(client->OpenSession(false, "profile"));
    EXPECT_EQ(client->GetAccessToken(), token);
    // Closing with true forgets the token, so the next attempt has to show the login again.
    client->CloseSession(true);
    EXPECT_FALSE(client->OpenSession(true, "profile"));
    ASSERT_TRUE(WaitUntil([] { return FindOnTopModal("Driver").has_value(); }));
    Look("login");
}

TEST_F(HostServices, AVideoRewardsOnlyWhenWatchedToItsEndAndEveryAdClosesOnce) {
    AdClient ads;
    std::string events;
    lifetime_ += ads.RewardedVideoCompleted.Subscribe([&] { events += "reward "; });
    lifetime_ += ads.AdWillClose.Subscribe([&] { events += "close "; });
    ads.StartSession("key");

    ads.ShowAd("rewarded");
    // The video is still up, so this one is not shown and adds no "close" to the events.
    ads.ShowAd("break1");
    Look("video");
    Tap("Skip");
    ads.ShowAd("rewarded");
    Step(10 * 60);
    Tap("Close");
    ads.ShowAd("break1");
    Look("ad");
    Hit(Keys::Escape);

    // In order: the skipped video closes without a reward, the watched one rewards and then
    // closes, and the last ad closes on Escape.
    EXPECT_EQ(events, "close reward close close ");
    EXPECT_FALSE(ads.IsAdAvailable("../icon"));
}

TEST_F(HostServices, TheShareSheetSavesItsScreenshot) {
    PresentShareSheet("I parked level 12!", "http://example.org", Image(160, 90, Color(200, 120, 0)));
    Look("share");
    Tap("Save picture");

    // Throws if the folder was never made, which fails the test as well.
    const std::filesystem::directory_iterator saved(DataFolder::Get() / "screenshots");
    EXPECT_EQ(saved->path().extension(), ".png");
}

}  // namespace
}  // namespace host
