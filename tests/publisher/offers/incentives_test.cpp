/*
 * Drives incentives from invitation to award against test servers, with the fixture acting as both
 * the host and the delegate. Callbacks land as short strings in one ordered list, so a test can
 * compare what was announced and in which order. A test calls Start(), presents a dialog, taps on
 * visible text, and calls Settle() before it looks at the outcome. The advertising id lives in the
 * global configuration, so a test that needs another one sets it before Start().
 */
#include "publisher/offers/incentives/incentives.hpp"

#include <nlohmann/json.hpp>

#include "base/config.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using localservices::Fault;
using Notices = std::vector<std::string>;

constexpr const char* kIncentives = "incentives.localhost";
constexpr const char* kAdvertisingId = "0A0B0C0D-0000-4000-8000-000000000002";

class IncentivesTest : public support::HostFixture, public IncentivesDelegate {
protected:
    IncentivesTest() { Config::Current().Set("publisher.advertising_id", kAdvertisingId); }
    ~IncentivesTest() override {
        // The incentives were given this fixture as their delegate, so they go first, while it is
        // still whole. The configuration is global and is emptied so that the id does not reach
        // the next test.
        incentives.reset();
        Config::Current() = {};
    }

    // Kept out of the constructor so that a test can change the id or set a fault before anything
    // is asked.
    void Start() {
        incentives = Incentives::Create(this, kOrientationLandscapeRight);
        Settle();
    }

    // An answer can set off a further request, so one wait for an empty queue would not do. Each
    // round first steps, to let new requests start, and then waits; the last steps let the final
    // answer take effect. A failed wait leaves only this function, and the test itself goes on.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            Step(3);
            ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
        }
        Step(3);
    }

    // When there is no incentive a default one stands in, so a test reads a state instead of
    // reaching into an empty optional.
    IncentiveState GetState() const {
        return incentives->GetIncentive().value_or(Incentive()).GetCurrentState();
    }
    IncentiveWebViewController* GetDialog() const { return incentives->GetIncentiveWebViewController(); }
    bool IsShowing(std::string_view text) const { return ReadTopModal().find(text) != std::string::npos; }

    /// Shows a page of the dialog's own, as a hostile page would be.
    void ShowPage(const std::string& html) {
        GetDialog()->GetEmbeddedWebView().LoadHtml(html);
        Settle();
    }

    void IncentiveActiveDialogPendingDisplay() override { notices.push_back("active pending"); }
    void IncentiveCriteriaMetDialogPendingDisplay() override { notices.push_back("criteria met pending"); }
    void IncentiveAwardDialogPendingDisplay() override { notices.push_back("award pending"); }
    void IncentiveStartWillDismissDialog() override { notices.push_back("start dismissed"); }
    void IncentiveActiveWillDismissDialog() override { notices.push_back("active dismissed"); }
    void IncentiveCriteriaMetWillDismissDialog() override { notices.push_back("criteria met dismissed"); }
    void IncentiveAwardWillDismissDialog() override { notices.push_back("award dismissed"); }
    void IncentiveApplyAward(unsigned value) override { notices.push_back("award " + std::to_string(value)); }

    std::unique_ptr<Incentives> incentives;
    Notices notices;
};

// The result is the piece after the first prefix, up to a second one if there is any.
// "org.brellivantor.a.org.brellivantor.b" therefore gives ".a.", with its dots kept, and an id
// without the prefix comes back whole.
TEST(Incentives, AServerIdIsWhatFollowsThePublishersPrefix) {
    const struct {
        const char* appId;
        const char* serverId;
    } cases[] = {
        {"org.brellivantor.game", ".game"},
        {"com.other.game", "com.other.game"},
        {"org.brellivantor.a.org.brellivantor.b", ".a."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Incentives::GetServerAppId(c.appId), c.serverId) << c.appId;
}

TEST(Incentives, AnIncentiveReadsOnlyWhatHasTheRightType) {
    // Text that does not parse and valid JSON that is not an object both give no incentive.
    EXPECT_FALSE(Incentive::FromJsonData("not json"));
    EXPECT_FALSE(Incentive::FromJsonData("[1]"));
    const auto incentive = Incentive::FromJsonData(
        R"({"incentiveName": 5, "destinationStoreId": "1001", "status": "criteria_met"})");
    ASSERT_TRUE(incentive);
    // The number 5 is no name, but it spoils only its own member: the status and the store id of
    // the same object are still read.
    EXPECT_FALSE(incentive->name);
    EXPECT_EQ(incentive->GetCurrentState(), IncentiveState::CriteriaMet);
    const auto again = Incentive::FromJsonData(incentive->ToJsonData());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->destStoreId, "1001");
    EXPECT_EQ(again->status, "criteria_met");
    // "awarded" is a status that the last step of the flow really stores, yet it has no state of
    // its own. Unknown thus covers finished incentives as well as misspelt ones.
    for (const char* status : {"awarded", "AVAILABLE", ""})
        EXPECT_EQ(Incentive{.status = status}.GetCurrentState(), IncentiveState::Unknown) << status;
}

TEST_F(IncentivesTest, TheIncentiveGoesFromTheInvitationToTheAward) {
    // Without a delegate there is no object and no request either, since the count below finds
    // just the one config request that Start() caused.
    EXPECT_FALSE(Incentives::Create(nullptr, 0));
    Start();
    const auto configs = servers->GetRequests(kIncentives, "/incentives/1.0/config/");
    ASSERT_EQ(configs.size(), 1u);
    // The config request carries the full app id, while the dialog's address further down carries
    // the short form, ".game".
    EXPECT_TRUE(
        configs[0].path.ends_with("/Offers-3.2-526/org.brellivantor.game/" + std::string(kAdvertisingId)));
    EXPECT_TRUE(incentives->AreAnyIncentivesAvailable());
    // An available incentive is not announced; the game has to ask for it and present the
    // invitation itself.
    EXPECT_TRUE(notices.empty());

    // The invitation opens the store sheet for the other game, and goes when the sheet does.
    incentives->PresentStartIncentiveDialog(&host->GetModals());
    Settle();
    ASSERT_TRUE(GetDialog());
    EXPECT_EQ(GetDialog()->GetDialogType(), IncentiveDialogType::Available);
    EXPECT_NE(GetDialog()->GetStartUrl().find(
                  "/incentives/1.0/availableDialog/en-US/1280x720/.game/.incentivetest/night"),
              std::string::npos);
    Look("incentive_start");
    incentives->PresentStartIncentiveDialog(&host->GetModals());  // refused: one is up
    Settle();
    Tap("Get the test track");
    Settle();
    EXPECT_EQ(
        servers->GetRequests(kIncentives, "/incentives/1.0/status/pending/" + std::string(kAdvertisingId))
            .size(),
        1u);
    EXPECT_TRUE(GetDialog());
    Tap("Close");
    Settle();
    EXPECT_FALSE(GetDialog());
    // The list below also gives the order of events: the active dialog is announced before the
    // invitation is dismissed.
    EXPECT_EQ(GetState(), IncentiveState::Pending);
    // The test game stands for every target, so this game is told to show the active dialog too.
    EXPECT_EQ(notices, (Notices{"active pending", "start dismissed"}));

    // Emptied at each stage, so that the next comparison covers that stage alone.
    notices.clear();
    // Reporting the goal as reached only announces a dialog; the game still has to present it.
    incentives->IncentiveCriteriaMet();
    Settle();
    incentives->PresentIncentiveCriteriaMetDialog(&host->GetModals());
    Settle();
    Tap("Done");
    Settle();
    // Closing this dialog announces the award but leaves the state as it was. It is collecting
    // that moves the incentive on.
    EXPECT_EQ(GetState(), IncentiveState::CriteriaMet);
    EXPECT_EQ(notices, (Notices{"criteria met pending", "criteria met dismissed", "award pending"}));

    notices.clear();
    incentives->PresentIncentiveAwardDialog(&host->GetModals());
    Settle();
    Tap("Collect");
    Settle();
    // The dialog is reported dismissed before the game is handed the value.
    EXPECT_EQ(notices, (Notices{"award dismissed", "award 250"}));
    EXPECT_EQ(incentives->GetIncentive()->status, "awarded");
}

TEST_F(IncentivesTest, OnlyTheIncentivesServerMayMoveAnIncentiveOn) {
    Start();
    incentives->PresentStartIncentiveDialog(&host->GetModals());
    Settle();
    ASSERT_TRUE(GetDialog());
    for (const char* link :
         {"incentives-http://ads.localhost/awarded", "incentives-https://incentives.localhost/x",
          "incentives-http://incentives.localhost.ads.localhost/awarded",
          "incentives-http://incentives.localhost@ads.localhost/awarded",
          "incentives-http://incentives.localhost:9/awarded"}) {
        ShowPage(std::string("<a href=\"") + link + "\">Win</a>");
        Tap("Win");
        Settle();
        EXPECT_FALSE(GetDialog()->HasStatusRequest()) << link;
    }
    // Looked at after the loop, so the two server logs answer for the five links together.
    EXPECT_TRUE(servers->GetRequests("ads.localhost").empty());
    EXPECT_TRUE(servers->GetRequests(kIncentives, "/incentives/1.0/status").empty());
    EXPECT_EQ(GetState(), IncentiveState::Available);
    EXPECT_TRUE(GetDialog());
}

TEST_F(IncentivesTest, AFailedOrMeaninglessAnswerChangesNothing) {
    Start();
    incentives->PresentStartIncentiveDialog(&host->GetModals());
    Settle();
    // This answer arrives but cannot be read, so the incentive and its dialog stay as they are,
    // without an alert.
    servers->SetFault(Fault::Rubbish, kIncentives, "/incentives/1.0/status");
    Tap("Get the test track");
    Settle();
    EXPECT_EQ(GetState(), IncentiveState::Available);
    EXPECT_TRUE(GetDialog());

    // A failure shows the error alert; closing it closes the dialog. Another player, since a status that has
    // been answered is answered from the cache for a while.
    incentives.reset();
    Config::Current().Set("publisher.advertising_id", "0A0B0C0D-0000-4000-8000-000000000003");
    // The first half left its dialog up, and Tap() or ReadTopModal() could otherwise meet that
    // one.
    host->GetModals().Clear();
    servers->SetFault(Fault::Fail, kIncentives, "/incentives/1.0/status");
    Start();
    incentives->PresentStartIncentiveDialog(&host->GetModals());
    Settle();
    Tap("Get the test track");
    Settle();
    EXPECT_TRUE(IsShowing("Something went wrong")) << ReadTopModal();
    Tap("Close");
    Settle();
    EXPECT_FALSE(GetDialog());
    // The list was not emptied between the halves, so this also shows that the unreadable answer
    // announced nothing.
    EXPECT_EQ(notices, (Notices{"start dismissed"}));
}

TEST_F(IncentivesTest, TheWheelTurnsWhileAPageOrAnAnswerIsOnItsWay) {
    Start();
    // A stalled request stays pending, so Settle() would wait in vain for the queue to empty. That
    // is why plain steps are used until the faults are cleared.
    servers->SetFault(Fault::Stall, kIncentives, "/incentives/1.0/availableDialog");
    incentives->PresentStartIncentiveDialog(&host->GetModals());
    Step(5);
    ASSERT_TRUE(GetDialog());
    EXPECT_TRUE(GetDialog()->IsActivityIndicatorSpinning());
    Look("incentive_loading");
    servers->ClearFaults();
    Settle();
    EXPECT_FALSE(GetDialog()->IsActivityIndicatorSpinning());

    // The same wheel serves the status request, not just the loading of the page.
    servers->SetFault(Fault::Stall, kIncentives, "/incentives/1.0/status");
    Tap("Get the test track");
    Step(5);
    EXPECT_TRUE(GetDialog()->IsActivityIndicatorSpinning());
    servers->ClearFaults();
    Settle();
    ASSERT_TRUE(GetDialog());  // under the store sheet
    EXPECT_FALSE(GetDialog()->IsActivityIndicatorSpinning());
}

TEST_F(IncentivesTest, WithoutAnAdvertisingIdNothingIsAsked) {
    // Replaces the id set by the fixture's constructor, which has to happen before Start() asks
    // for the config.
    Config::Current().Set("publisher.advertising_id", "");
    Start();
    EXPECT_TRUE(servers->GetRequests(kIncentives).empty());
    EXPECT_FALSE(incentives->AreAnyIncentivesAvailable());
    incentives->PresentStartIncentiveDialog(nullptr);
    Settle();
    EXPECT_FALSE(GetDialog());
}

}  // namespace
}  // namespace offers
