/*
 * Runs the terms and age screens against local servers, a movable calendar and a data folder that
 * outlives each restart. Launch starts a new host and a new Terms and collects the events it
 * raises in `notices`, Show opens the screen, and Accept picks an age and answers. As later
 * launches in a test read what earlier ones stored, the order of launches is part of what is
 * tested. The last few tests check the parsing of server replies and the link markup without a
 * host.
 */
#include "publisher/offers/terms/terms.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "base/calendar.hpp"
#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "publisher/offers/store/data_store.hpp"
#include "publisher/offers/support/html_text.hpp"
#include "publisher/offers/terms/age_verification_view_controller.hpp"
#include "publisher/offers/terms/terms_http.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using Level = ComplianceLevel;
using Notices = std::vector<std::string>;
constexpr Level kGameLevel = Level::FullyCompliantChildSafeContent;

class TermsTest : public support::HostFixture {
protected:
    // Config::Current() outlives the test, so a value set in it, such as `terms.version`, would
    // otherwise reach the next one.
    ~TermsTest() override {
        terms.reset();
        Config::Current() = {};
    }

    /// Starts afresh on the same data folder, and lets the download end.
    void Launch(Level level, bool preCoppa = false) {
        // The old Terms goes while the host it ran on is still there.
        terms.reset();
        RestartHost();
        // The mapping belongs to the host just started, so it is made again at each launch, and
        // before the first frame runs.
        if (serverDown) host->GetHttp().MapLocalHosts({}, 0, {});
        notices.clear();
        terms = Terms::Create(preCoppa, level);
        // All three events go into one list, so a test checks their order and number as well as
        // their kind.
        lifetime += terms->PendingDialogDisplay.Subscribe([this] { notices.push_back("pending"); });
        lifetime += terms->CriteriaMet.Subscribe([this] { notices.push_back("met"); });
        lifetime += terms->CriteriaNotMet.Subscribe([this] { notices.push_back("not met"); });
        // The wait below ends at once if nothing is pending, so these frames let a download begin
        // first. The three after it let the reply be handled. A failed ASSERT leaves only Launch,
        // and the test itself goes on.
        Step(2);
        ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
        Step(3);
    }

    // Where nothing is left to ask, ShowUI puts up no modal and the frames simply pass.
    void Show() {
        terms->ShowUI();
        Step(30);
    }

    // Presses Right once for each year, so 13 means thirteen presses, and 0 accepts with the age
    // as it stands, or on a screen that asks for none.
    void Accept(int age = 0) {
        Show();
        for (int year = 0; year < age; ++year) Hit(Keys::Right);
        Tap("Accept");
        Step(2);
    }

    bool IsShowing(std::string_view text) const { return ReadTopModal().find(text) != std::string::npos; }

    ManualCalendar calendar{DateTime(2025, 6, 10, 12)};
    // Read by Launch alone, so a change takes effect at the next launch.
    bool serverDown = false;
    std::unique_ptr<Terms> terms;
    Notices notices;
    Lifetime lifetime;
};

TEST_F(TermsTest, TheFirstStartAsksOnceAndTheAnswerIsKept) {
    // At this level there is nothing to ask, and Create returns null instead of an object.
    EXPECT_FALSE(Terms::Create(false, Level::FullyCompliant));
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"pending"});
    const auto requests = servers->GetRequests("terms.localhost");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path,
              "/getLatest/unknown/0/offers-3.2-526,termsapi-1.3/org.brellivantor.game/Linux/false/0/"
              "fullyCompliantChildSafeContent");
    EXPECT_EQ(requests[0].GetHeader("x-pellune-userid").size(), 36u);
    EXPECT_EQ(requests[0].GetHeader("accept-language"), "en");

    Show();
    Look("terms");
    // Declining is not final and raises no event: after the message is closed the terms can still
    // be accepted, and the list then holds just "pending" and "met".
    Tap("Decline");
    EXPECT_TRUE(IsShowing("need to accept"));
    EXPECT_TRUE(IsShowing("press Esc to quit"));
    Tap("OK");
    Accept();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
    Show();
    EXPECT_FALSE(host->GetModals().IsModal());

    // The stored answer and the stored download are both recent enough, so the second start goes
    // straight to "met" and sends no request.
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"met"});
    EXPECT_EQ(terms->GetSharedData().versionUserAccepted, 1);
    EXPECT_TRUE(servers->GetRequests("terms.localhost").empty());
    // Accepting at the child-safe level gives no age, and the player counts as under age.
    EXPECT_EQ(TendrivoxSharedDataHandler().GetUserAgeCompliance(), AgeCompliance::Under);
}

TEST_F(TermsTest, StoredTermsOfTheWrongKindAreKeptAsideAndAskedForAgainAtOnce) {
    std::vector<std::string> lines;
    // Stays in place over the launches below, so `lines` also holds what is logged while the
    // damaged file is read.
    const Subscription sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Launch(kGameLevel);
    Accept();
    // The file is edited with no Terms alive that could write its own record over the change.
    terms.reset();
    const std::filesystem::path file = DataFolder::Get() / "Terms_DataStore";
    {
        DataStore stored(file);
        Json& record = stored.GetDictionary()["termsData"];
        // Both fields should be true or false. Text in their place makes the record unusable,
        // though the file is still valid JSON.
        record["hasAcceptedOnFirstRun"] = "yes";
        record["lastTermsConfig"]["requiresTermsAccept"] = "of course";
        ASSERT_TRUE(stored.WriteToFileAndWait());
    }
    // Taken before the launch, which puts a new file in this place. The copy set aside must match
    // it byte for byte.
    const std::string asItWas = ReadFile(file).value();

    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"pending"});
    EXPECT_EQ(ReadFile(DataFolder::Get() / "Terms_DataStore.damaged-1"), asItWas);
    // One line names both fields by their full path, so the check goes on past the first wrong
    // one.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("termsData.hasAcceptedOnFirstRun, termsData.lastTermsConfig.requiresTermsAccept") !=
               std::string::npos;
    }));
    Accept();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"met"});
    // The record written after the new answer is well formed, so reading it sets nothing more
    // aside.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Get() / "Terms_DataStore.damaged-2"));

    // A record that is not one at all.
    terms.reset();
    {
        DataStore stored(file);
        // A number where an object belongs. This copy takes the next free number, 2, and the first
        // one is kept.
        stored.GetDictionary()["termsData"] = 7;
        ASSERT_TRUE(stored.WriteToFileAndWait());
    }
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"pending"});
    EXPECT_TRUE(std::filesystem::exists(DataFolder::Get() / "Terms_DataStore.damaged-2"));
}

TEST_F(TermsTest, OneKeyAccepts) {
    Launch(kGameLevel);
    Show();
    // No key moves the focus beforehand: Enter accepts on the screen as it opens.
    Hit(Keys::Enter);
    Step();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
}

TEST_F(TermsTest, OneControllerButtonAccepts) {
    Launch(kGameLevel);
    Show();
    Hit(Buttons::A);
    Step();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
}

TEST_F(TermsTest, BackAsksWhetherToQuitAndOnlyYesQuits) {
    Launch(kGameLevel);
    int quits = 0;
    // Subscribed after Launch, which replaces the host and would leave an earlier subscription on
    // the old one.
    const Subscription quitting = host->QuitRequested.Subscribe([&] { ++quits; });
    Show();
    // Each round goes back twice, first to bring up the question and then to answer it with No,
    // which returns to the terms.
    for (const bool controller : {false, true}) {
        const auto back = [&] { controller ? Hit(Buttons::B) : Hit(Keys::Escape); };
        back();
        Step(2);
        EXPECT_TRUE(IsShowing("Quit the game?"));
        back();  // answers No
        Step(2);
        EXPECT_TRUE(IsShowing("Accept"));
    }
    Hit(Keys::Escape);
    Step(2);
    Hit(Keys::Enter);  // No has the focus
    Step(2);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(IsShowing("Accept"));

    Hit(Keys::Escape);
    Tap("Yes");
    Step(2);
    EXPECT_EQ(quits, 1);
    // Quitting is neither an acceptance nor a refusal, so no further event is raised.
    EXPECT_EQ(notices, Notices{"pending"});
}

// Without a browser on the desktop, as here, each document opens over the terms in a panel of its own.
TEST_F(TermsTest, TheLinksShowTheirDocuments) {
    std::vector<std::string> opened;
    // The launch comes first inside the lambda because the subscription has to be on the host that
    // launch creates.
    const Subscription watching = [&] {
        Launch(kGameLevel);
        return host->UrlOpened.Subscribe([&](const std::string& url) { opened.push_back(url); });
    }();
    Show();
    const struct {
        const char* link;
        const char* heading;
    } kDocuments[] = {{"Terms of Service", "Brellivantor: Terms of Service"},
                      {"Privacy Policy", "Brellivantor: Privacy Policy"},
                      {"Licence Agreement", "Brellivantor: Licence Agreement"}};
    for (const auto& [link, heading] : kDocuments) {
        Tap(link);
        // The document is loaded after the tap, so its heading may take some frames to appear.
        ASSERT_TRUE(WaitUntil([&] { return IsShowing(heading); })) << link;
        Tap("Close");
        Step(2);
        EXPECT_FALSE(IsShowing(heading)) << link;
        EXPECT_TRUE(IsShowing("Accept")) << link;
    }
    EXPECT_EQ(opened,
              (Notices{terms->GetUrl(kTermsOfService), terms->GetUrl(kPrivacyPolicy), terms->GetUrl(kEula)}));

    // Asks for each address directly, to show that a document is served there. The status starts
    // at -1 so that any reply, even an error, ends the wait and is then compared with 200.
    for (const std::string& url : opened) {
        int status = -1;
        const Subscription request =
            host->GetHttp().Send({.url = url}, [&](HttpResponse r) { status = r.status; });
        ASSERT_TRUE(WaitUntil([&] { return status >= 0; }));
        EXPECT_EQ(status, 200) << url;
    }
    // With `true` the document is reached through the /clean address, and its own address travels
    // as a query value, so "://" becomes "%3A%2F%2F".
    EXPECT_EQ(terms->GetUrl(kEula, true),
              "http://terms.localhost/clean?url=http%3A%2F%2Flegal.localhost%2Flegal%2Flicence");
    // These texts are separate from the links on the screen, where the second reads "Privacy
    // Policy".
    EXPECT_EQ((Notices{terms->GetTextForButton(kTermsOfService), terms->GetTextForButton(kPrivacyPolicy),
                       terms->GetTextForButton(kEula)}),
              (Notices{"Terms of Service", "Privacy and Cookie Policy", "End User License Agreement"}));
}

TEST_F(TermsTest, NewTermsAreFetchedAfterTwoWeeksAndAskAtTheStartAfterThat) {
    Launch(kGameLevel);
    Accept();
    Config::Current().Set("terms.version", "2");
    // After 13 days nothing is fetched. Two more make 15, past the two weeks, and that launch
    // downloads version 2 but still reports "met", as the question is settled from what was stored
    // at the start.
    for (const int daysAway : {13, 2}) {
        calendar.Advance(TimeSpan::FromDays(daysAway));
        Launch(kGameLevel);
        EXPECT_EQ(notices, Notices{"met"});
    }
    // The first start that finds version 2 already stored, and so the one that asks.
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"pending"});
    Accept();
    // Another 15 days bring a new download, but the version is still the accepted 2, so the launch
    // after it does not ask.
    calendar.Advance(TimeSpan::FromDays(15));
    Launch(kGameLevel);
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"met"});
}

TEST_F(TermsTest, TheServerIsNotNeeded) {
    serverDown = true;
    Launch(kGameLevel);
    Accept();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
    // The acceptance is stored without any server data beside it.
    EXPECT_FALSE(terms->GetSharedData().lastTermsConfig);

    serverDown = false;
    Launch(kGameLevel);
    // The first data to arrive does not undo an acceptance given before it, as the next launch
    // shows.
    EXPECT_TRUE(terms->GetSharedData().lastTermsConfig);
    Launch(kGameLevel);
    EXPECT_EQ(notices, Notices{"met"});
}

TEST_F(TermsTest, OnlyARequestThatFailsCountsAsAFailedDownload) {
    using localservices::Fault;
    const struct {
        Fault fault;
        // An unreadable reply raises neither event: the request itself succeeded, but there is
        // nothing to update from.
        const char* outcome;
    } cases[] = {{Fault::Rubbish, ""}, {Fault::Fail, "failed"}, {Fault::None, "updated"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        servers->ClearFaults();
        if (c.fault != Fault::None) servers->SetFault(c.fault, "terms.localhost");
        TermsHTTP http(DataStore::Open("Terms_DataStore"), false, kGameLevel, {});
        // Drops what an earlier case may have left in the shared store, so that the download
        // really goes out.
        http.ClearData();
        std::string outcome;
        // The outcomes are appended, so an event raised twice, or both events together, would fail
        // the comparison.
        const Subscription updated =
            http.Updated.Subscribe([&](const TermsServerData&) { outcome += "updated"; });
        const Subscription failed = http.DownloadFailed.Subscribe([&] { outcome += "failed"; });
        http.DownloadLatestTerms();
        ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
        Step(2);
        EXPECT_EQ(outcome, c.outcome);
        // The request list grows over the cases, and the index plus one is the expected total: the
        // third case has index 2 and expects 3.
        EXPECT_EQ(servers->GetRequests("terms.localhost").size(), static_cast<std::size_t>(&c - cases + 1))
            << "each case asks the server";
    }
}

TEST_F(TermsTest, ADocumentAskedForOnItsOwnIsOnlyNoted) {
    Launch(kGameLevel);
    std::vector<std::string> lines;
    const Subscription sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    terms->ShowTOSUI();
    terms->ShowPrivacyPolicyUI();
    terms->ShowEULAUI();
    // Reading a document does not count as accepting, so the stored flag below stays false.
    terms->PolicyDocumentWasRead();
    Step(5);
    for (const char* operation : {"showTOSUIUsingViewController", "showPrivacyPolicyUIUsingViewController",
                                  "showEULAUIUsingViewController"}) {
        EXPECT_EQ(std::ranges::count(lines, std::string("[TermsAPI] ") + operation), 1) << operation;
    }
    EXPECT_FALSE(host->GetModals().IsModal());
    EXPECT_EQ(notices, Notices{"pending"});
    EXPECT_FALSE(terms->GetSharedData().hasAcceptedOnFirstRun);

    // They take nothing from the terms screen, which still shows once.
    Show();
    EXPECT_TRUE(IsShowing("Accept"));
}

TEST_F(TermsTest, AcceptingTakesTheScreenAwayAndTheGameGoesOn) {
    // In this style the child process starts the test from its beginning, so it does its own
    // launch before it accepts. The exit code 3 can only come from the end of the block, which a
    // crash or an ordinary exit on the way would not reach.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Launch(kGameLevel);
    // A copy of the game accepts and lives on past the screen's going, to an end of the test's choosing.
    EXPECT_EXIT(
        {
            Accept();
            Step(5);
            std::fputs("still running\n", stderr);
            std::_Exit(3);
        },
        testing::ExitedWithCode(3), "still running");
    Accept();
    Step(5);
    EXPECT_FALSE(host->GetModals().IsModal());
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
}

TEST(TermsEnd, TheGameEndsWithASuccessAndSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_EXIT matches its text against the error stream alone, so the log is sent there. The
    // exit code must be 0, as this is an orderly end.
    EXPECT_EXIT(
        {
            const Subscription toError = AddLogSink([](LogLevel, std::string_view line) {
                // A string_view need not end in a null character, so its length is passed along.
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            });
            Terms::TerminateApplication();
        },
        testing::ExitedWithCode(0), "has not met criteria to use this application");
}

TEST_F(TermsTest, PreCoppaWaitsForTheServer) {
    serverDown = true;
    Launch(Level::AgeGated, true);
    // Without a reply there is no event at all, not even "not met". Other levels do ask without
    // the server.
    EXPECT_TRUE(notices.empty());
    serverDown = false;
    Launch(Level::AgeGated, true);
    EXPECT_EQ(notices, Notices{"pending"});
    Show();
    EXPECT_TRUE(IsShowing("Continue"));
    EXPECT_FALSE(FindOnTopModal("Continue")) << "no age has been chosen";
}

TEST_F(TermsTest, AChangeOfLevelAsksOnlyForWhatIsNotKnown) {
    const struct {
        Level level;
        // Empty means that no screen is opened in this launch, while 0 means accepting without
        // choosing an age.
        std::optional<int> ageGiven;
        Notices notices;
        // The rows share one data folder and build on each other. Age 5 fails the third, the
        // fourth repeats that result without asking, 13 passes the fifth, and the last reuses that
        // pass.
        AgeCompliance compliance;
    } launches[] = {
        {Level::FullyCompliantAdultContent, 0, {"pending", "met"}, AgeCompliance::Over},
        {kGameLevel, {}, {"met"}, AgeCompliance::Under},
        {Level::AgeSensitive, 5, {"pending", "not met"}, AgeCompliance::Under},
        {Level::AgeSensitive, {}, {"not met"}, AgeCompliance::Under},
        {Level::AgeGated, 13, {"pending", "met"}, AgeCompliance::Over},
        {Level::AgeSensitive, {}, {"met"}, AgeCompliance::Over},
    };
    serverDown = true;
    for (const auto& launch : launches) {
        SCOPED_TRACE(&launch - launches);
        Launch(launch.level);
        if (launch.ageGiven) Accept(*launch.ageGiven);
        EXPECT_EQ(notices, launch.notices);
        EXPECT_EQ(TendrivoxSharedDataHandler().GetUserAgeCompliance(), launch.compliance);
    }
}

TEST_F(TermsTest, TheAgeGateLocksAYoungPlayerOutForTenMinutes) {
    Launch(Level::AgeGated);
    // Twelve is one year short of the 13 that passes. Neither key pressed next gets the player out
    // of the lock.
    Accept(12);
    Hit(Keys::Escape);
    Hit(Keys::Enter);
    calendar.Advance(TimeSpan::FromMinutes(9));
    terms->OnEnterForeground();
    EXPECT_TRUE(IsShowing("cannot play"));

    // Nine minutes and two make eleven, past the ten of the lock. The time is looked at again when
    // the game returns to the foreground.
    calendar.Advance(TimeSpan::FromMinutes(2));
    terms->OnEnterForeground();
    Hit(Keys::Up);
    for (int press = 0; press < 25; ++press) Hit(Keys::Right);
    EXPECT_TRUE(IsShowing("30+"));
    Look("terms_age");
    // The refused age raised no event. The gate stays undecided until an answer passes.
    EXPECT_EQ(notices, Notices{"pending"});
    Accept();
    EXPECT_EQ(notices, (Notices{"pending", "met"}));
}

TEST_F(TermsTest, EveryLanguageHasItsThreeLinks) {
    const std::pair<const char*, const char*> locales[] = {
        {"en", ""}, {"fr", ""}, {"pt", "BR"}, {"zh", "CN"}, {"zh", "TW"}, {"de", ""},   {"it", ""},
        {"nl", ""}, {"pt", ""}, {"ru", ""},   {"es", ""},   {"ja", ""},   {"es", "MX"}, {"ko", ""}};
    std::set<std::string> tags;
    for (const auto& [language, country] : locales) {
        const ResourceBundle bundle("AgeVerification", language, country);
        const std::string tag = bundle.GetText("tendrivox_language");
        tags.insert(tag);
        const auto screen = std::make_shared<AgeVerificationViewController>(
            AgeVerificationViewController::Layout::TermsOnly, bundle, ResourceBundle("None"),
            TermsUIConfig::CreateDefault(bundle), TermsSharedData{});
        host->GetModals().Present(screen);
        Step(30);
        // The links are expected in the fourth visible element. The cast to a reference throws if
        // another kind of view is there.
        const auto& web = dynamic_cast<WebView&>(*screen->ListVisible().at(3));
        std::set<std::string> targets;
        // Addresses go into a set, so three different targets are required however many boxes the
        // links take up. A box reaching below the frame would be cut off.
        for (const auto& link : web.GetLinks()) {
            targets.insert(link.url);
            EXPECT_LE(link.box.GetBottom(), web.GetFrame().height) << tag;
        }
        EXPECT_EQ(targets.size(), 3u) << tag;
        Look("terms_" + tag);
        screen->Dismiss();
    }
    // Fourteen locales must give fourteen tags, so none may fall back on another's texts, such as
    // "pt" with "BR" on plain "pt".
    EXPECT_EQ(tags.size(), std::size(locales));
}

TEST_F(TermsTest, TheDefaultLookTakesTheBundlesPicturesAndLeavesTheIntroAndLinkPartsUnset) {
    const TermsUIConfig config = TermsUIConfig::CreateDefault(ResourceBundle("AgeVerification", "en", ""));
    EXPECT_EQ(config.labelColor, Color::White);
    EXPECT_EQ(config.ageEditTextColor, Color(17, 17, 17));
    ASSERT_TRUE(config.acceptButtonBackgroundImage);
    EXPECT_EQ(config.acceptButtonBackgroundImage->caps, (Insets{0, 31, 0, 31}));
    ASSERT_TRUE(config.backgroundImage);
    EXPECT_EQ(config.backgroundImage->caps, (Insets{100, 21, 100, 21}));
    // False here means that no value is set, which is different from a colour such as black.
    EXPECT_FALSE(config.acceptButtonDisabledTextColor);
    EXPECT_FALSE(config.acceptButtonDisabledBackgroundImage);
    EXPECT_FALSE(config.introTitleColor);
    EXPECT_FALSE(config.introTextColor);
    EXPECT_FALSE(config.linkButtonTextColor);
    EXPECT_FALSE(config.linkButtonBackgroundImage);
}

TEST(TermsServerData, WrongTypesCountAsAbsent) {
    // The first is valid JSON but not an object, the second is not JSON. Both give no data at all,
    // whereas a wrong field costs only that field.
    EXPECT_FALSE(TermsServerData::FromReply("[]"));
    EXPECT_FALSE(TermsServerData::FromReply("<html>"));
    const auto data = TermsServerData::FromReply(R"({"ageRequired": "0", "requiresReaccept": 1, "eula": 7})");
    ASSERT_TRUE(data);
    // The text "0" is not taken as a number, so the age falls back to 13. In the same way 1 is not
    // taken as true or false, and 7 gives the default address.
    EXPECT_EQ(data->ageRequired, 13);
    EXPECT_TRUE(data->requiresReaccept && data->requiresTermsAccept);
    EXPECT_EQ(data->eula, "http://legal.localhost/legal/licence");
}

TEST(HtmlText, AServersAddressCannotBreakOutOfItsLink) {
    // The address holds a quote, which would end the attribute if it were not escaped, and also
    // the word "Terms". The second call must link the word in the visible text and leave the one
    // inside the first link alone.
    const std::string once = MarkUpAnchorText("Rules and Terms", "Rules", R"(http://a/Terms"><b>)", {});
    EXPECT_EQ(MarkUpAnchorText(once, "Terms", "http://b", Color(255, 0, 0)),
              R"(<a href="http://a/Terms&quot;&gt;&lt;b&gt;" style="">Rules</a> and )"
              R"x(<a href="http://b" style="color:rgb(255,0,0)">Terms</a>)x");
}

}  // namespace
}  // namespace offers
