/*
 * Runs the whole offers session against local servers: the feed, its cache, the wait before the
 * first showing, activation and hiding, and the pages over the game. FakeGUI replaces the drawn
 * bubbles and Delegate the game, and both write logs that the tests compare. Time moves with a
 * manual calendar, while Step and WaitUntil run frames, so waits of any length cost nothing. The
 * session is shared by the process: it must be closed and its disposals flushed before a test ends
 * or the host restarts. HostileFeedTest reuses all this with feeds written by the test.
 */
#include "publisher/offers/session/offers_private_session.hpp"

#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/frame_disposal.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "publisher/offers/feed/package_folders.hpp"
#include "publisher/offers/session/offer_gui_session.hpp"
#include "publisher/offers/session/offer_session.hpp"
#include "publisher/offers/store/property_list.hpp"
#include "support/framework/temporary_bundle.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using Identifiers = std::vector<std::string>;

/// A GUI that only keeps what it is told.
struct FakeGUI final : OfferGUIImplBase {
    // The log belongs to the fixture and must outlive this GUI, because the destructor writes to
    // it as well.
    explicit FakeGUI(std::vector<std::string>& log) : log(log) {}
    ~FakeGUI() override { log.push_back("freed"); }

    void StartDrawingOnView(OverlayStack& /*view*/) override { log.push_back("start"); }
    void PauseDrawing() override { log.push_back("pause"); }
    void ResumeDrawing() override { log.push_back("resume"); }
    // Keeps the callback without calling it, so the bubbles count as leaving until a test runs it.
    // Each request to leave adds one entry.
    void DeactivateUIWithCallback(std::function<void()> onGone) override {
        goodbyes.push_back(std::move(onGone));
    }
    void RemoveView() override { log.push_back("remove"); }
    // Sheets and pages go to the host's real presenter, so modals behave as in the game even
    // though the bubbles are fake.
    ModalPresenter* GetOfferGUIViewControllerForModalView() override { return &Host::Instance->GetModals(); }
    void SetCornerToDisplayFrom(int newCorner) override { corner = newCorner; }
    void SetFrameInterval(int interval) override { frameInterval = interval; }

    std::vector<std::string>& log;
    std::vector<std::function<void()>> goodbyes;
    // Neither starting value is one that the tests pass in, so a corner or interval that was not
    // handed over shows up in the checks.
    int corner = -1;
    int frameInterval = 0;
};

struct Delegate final : OfferSessionDelegate {
    void PauseDrawing() override { log.push_back("pause drawing"); }
    void RestartDrawing() override { log.push_back("restart drawing"); }
    void OffersReleased() override { log.push_back("released"); }
    void OffersClosed() override { log.push_back("closed"); }
    std::vector<std::string> log;
};

class OffersSessionTest : public support::HostFixture {
protected:
    // The session must go while the fixture is whole: freeing its GUI writes "freed" into guiLog,
    // and the members are destroyed right after this body. Flush runs the disposals that closing
    // put off to the end of the frame.
    ~OffersSessionTest() override {
        OfferSession::CloseSession();
        FrameDisposal::Flush();
    }

    // The session owns the GUI that the factory returns; gui_ just remembers the latest one and
    // does not keep it alive. The log line also says whether a configuration was there when the
    // GUI was made.
    OfferGUIFactory MakeFactory() {
        return [this](const std::shared_ptr<const OfferConfig>& config, const std::string& theme) {
            auto gui = std::make_unique<FakeGUI>(guiLog);
            guiLog.push_back("made " + theme + (config ? " with config" : ""));
            gui_ = gui.get();
            return gui;
        };
    }

    OffersPrivateSession& Start() {
        OfferSession::InitSessionWithDelegate(&delegate, "default", 24, MakeFactory());
        return OffersPrivateSession::SharedInstance();
    }

    /// Until the feed has come and every offer has its pictures and page.
    OffersPrivateSession& StartAndLoad(std::size_t offers = 3) {
        OffersPrivateSession& session = Start();
        // Counting offers alone would return too early, since pictures and pages arrive after the
        // list. A function that returns a value cannot use ASSERT, so a timeout is recorded as a
        // failure and the test goes on.
        EXPECT_TRUE(WaitUntil([&] {
            return session.GetOffersList().size() == offers &&
                   std::ranges::all_of(session.GetOffersList(),
                                       [](const auto& offer) { return offer->IsReadyToDisplay(); }) &&
                   host->GetHttp().GetPendingCount() == 0;
        }));
        return session;
    }

    // Acts like quitting and starting the game: the session and its GUI go first, then the host.
    // What was saved, such as the cached feed and the user's id, survives, while the servers' list
    // of requests starts empty.
    void Restart() {
        OfferSession::CloseSession();
        FrameDisposal::Flush();
        RestartHost();
    }

    static Identifiers IdentifiersOf(const OffersPrivateSession& session) {
        Identifiers identifiers;
        for (const auto& offer : session.GetOffersList()) identifiers.push_back(offer->GetIdentifier());
        return identifiers;
    }

    FakeGUI* gui() const { return gui_; }

    // Stands still at noon on 10 June 2025 until a test advances it.
    ManualCalendar calendar{DateTime(2025, 6, 10, 12)};
    Delegate delegate;
    std::vector<std::string> guiLog;
    FakeGUI* gui_ = nullptr;
};

TEST_F(OffersSessionTest, TheLocalFeedBringsThreeOffersWithTheirPicturesAndPage) {
    OffersPrivateSession& session = StartAndLoad();
    EXPECT_TRUE(OfferSession::IsSessionActive());
    const auto feeds = servers->GetRequests("offers.localhost");
    ASSERT_EQ(feeds.size(), 1u);
    // The feed's address carries its parameters as path parts. With the fixed prefix cut off,
    // eleven remain, and the indexes below count from there.
    const auto fields =
        Split(std::string_view(feeds[0].path).substr(std::string_view("/offers/offersfeed/").size()), "/");
    ASSERT_EQ(fields.size(), 11u) << feeds[0].path;
    EXPECT_EQ(fields[0], "2.1");
    EXPECT_EQ(fields[2], "3.2");
    EXPECT_EQ(fields[3], "org.brellivantor.game");
    EXPECT_EQ(fields[7], "apple");
    EXPECT_EQ(fields[8], "unknown");
    EXPECT_EQ(fields[9].size(), 36u);
    // Kept as a string of its own for the check after two restarts that the same user id is sent
    // again.
    const std::string userId(fields[9]);

    std::set<std::string> types;
    for (const auto& offer : session.GetOffersList()) {
        types.insert(*offer->type);
        EXPECT_FALSE(offer->GetOfferImages().empty()) << offer->GetIdentifier();
        for (const auto& image : offer->GetOfferImages()) EXPECT_EQ(image->width, image->height);
    }
    EXPECT_EQ(types, (std::set<std::string>{"apple", "interstitial", "weblink"}));
    EXPECT_TRUE(std::filesystem::exists(GetInterstitialPageFolder("garage_tour") / "index.html"));
    ASSERT_TRUE(OfferGUISession::GetOfferConfig());
    EXPECT_EQ(OfferGUISession::GetOfferConfig()->telemetryThrottle, 100);
    // Three offers have come and none has been displayed yet.
    EXPECT_EQ(OfferGUISession::RemainingNewOffersToDisplay(), 3u);

    // The next start answers from the cache, and the rotation, kept in the store, starts one further on.
    const Identifiers order = IdentifiersOf(session);
    Restart();
    const Identifiers next = IdentifiersOf(StartAndLoad());
    EXPECT_TRUE(servers->GetRequests("offers.localhost").empty());
    // A reply of A, B, C becomes B, C, A on the second start, with no new request to the server.
    EXPECT_EQ(next, (Identifiers{order[1], order[2], order[0]}));
    Restart();
    // Far enough on for the cached reply to have run out, so exactly one new request is made.
    calendar.Advance(TimeSpan::FromSeconds(1801));
    StartAndLoad();
    const auto later = servers->GetRequests("offers.localhost");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NE(later[0].path.find(userId), std::string::npos);
}

TEST_F(OffersSessionTest, TheFirstShowingEverWaitsOnTheCalendarAcrossStarts) {
    StartAndLoad();
    // No GUI is made yet, but the session counts as active from here on, because the wait has
    // begun.
    OfferSession::ActivateUIInView(nullptr, 3);
    EXPECT_TRUE(OfferSession::IsUIActive());
    // After 29 seconds nothing may show, and after 29 + 2 = 31 the GUI must be there, which places
    // the wait around 30 seconds.
    calendar.Advance(TimeSpan::FromSeconds(29));
    Step(30);
    EXPECT_TRUE(guiLog.empty());
    calendar.Advance(TimeSpan::FromSeconds(2));
    Step(30);
    ASSERT_EQ(guiLog, (std::vector<std::string>{"made default with config"}));
    // The corner given at activation was kept through the wait.
    EXPECT_EQ(gui()->corner, 3);
    EXPECT_EQ(gui()->frameInterval, 2);

    // A second activation is ignored; hiding at once frees the GUI at the end of the frame.
    OfferSession::ActivateUIInView(nullptr, 0);
    OffersPrivateSession::SharedInstance().DeactivateUI(true);
    EXPECT_FALSE(OfferSession::IsUIActive());
    // Immediate hiding removes the view at once but hands the GUI over for later disposal; without
    // the flush, "freed" would not be in the log yet.
    FrameDisposal::Flush();
    EXPECT_EQ(guiLog, (std::vector<std::string>{"made default with config", "remove", "freed"}));

    Restart();
    StartAndLoad();
    guiLog.clear();
    OfferSession::SetFrameInterval(3);
    OfferSession::ActivateUIInView(nullptr, 1);
    // The first activation was remembered across the restart and its wait is over, so the GUI is
    // made inside the call, without a Step.
    EXPECT_EQ(guiLog, std::vector<std::string>{"made default with config"});
    EXPECT_EQ(gui()->frameInterval, 3);
}

TEST_F(OffersSessionTest, AWaitWithoutConfigurationIsWorkedOutAgainWhenOneComes) {
    // With no local hosts mapped no feed can answer, so the session has no configuration until the
    // test hands one over.
    host->GetHttp().MapLocalHosts({}, 0, {});
    OffersPrivateSession& session = Start();
    Step(5);
    OfferSession::ActivateUIInView(nullptr, 0);
    // 7300 days are 630,720,000,000 milliseconds, against the 4,294,967,296 values of a 32-bit
    // number; a wrapped value could end the wait or stretch it.
    calendar.Advance(TimeSpan::FromDays(365 * 20));  // far beyond what 32 bits of milliseconds hold
    Step(30);
    EXPECT_TRUE(OfferSession::IsUIActive());
    EXPECT_TRUE(guiLog.empty());

    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>());
    Step(30);
    EXPECT_TRUE(guiLog.empty());  // a configuration without a wait keeps waiting
    OfferConfig config;
    // Zero is a wait that is set and already over, unlike the unset one above, so the GUI appears
    // while the configuration is being delivered.
    config.firstOfferWait = 0;
    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>(config));
    EXPECT_EQ(guiLog, std::vector<std::string>{"made default with config"});

    // Cancelling a wait shows nothing, and the next activation starts again.
    session.DeactivateUI(true);
    FrameDisposal::Flush();
    guiLog.clear();
    // A billion seconds outlast the twenty years already gone by, about 631 million seconds, so
    // this activation has to wait.
    config.firstOfferWait = 1e9;
    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>(config));
    OfferSession::ActivateUIInView(nullptr, 0);
    // There are no bubbles to see off during a wait, so even the gentle hiding ends it at once.
    OfferSession::DeactivateUI();
    EXPECT_FALSE(OfferSession::IsUIActive());
    EXPECT_TRUE(guiLog.empty());
}

TEST_F(OffersSessionTest, ALateGoodbyeLeavesANewerGUIAlone) {
    StartAndLoad();
    calendar.Advance(TimeSpan::FromSeconds(60));
    auto& session = OffersPrivateSession::SharedInstance();
    // Puts the first activation an hour back, so that the wait is over and the GUI is made
    // directly in ActivateUIInView. Other tests below use the same shortcut.
    session.GetDataStore().SetFirstActivationTimestamp(Calendar::UtcNow() - TimeSpan::FromHours(1));
    OfferSession::ActivateUIInView(nullptr, 0);
    FakeGUI* first = gui();
    // Hiding twice asks the GUI to leave twice, which leaves two callbacks for the same showing.
    OfferSession::DeactivateUI();
    OfferSession::DeactivateUI();
    EXPECT_TRUE(OfferSession::IsUIActive());  // the bubbles are still leaving
    ASSERT_EQ(first->goodbyes.size(), 2u);
    // Running the first callback lets go of the GUI that owns this list, so the callbacks are
    // moved out before either is called.
    auto goodbyes = std::move(first->goodbyes);
    goodbyes[0]();
    EXPECT_FALSE(OfferSession::IsUIActive());
    OfferSession::ActivateUIInView(nullptr, 0);
    FakeGUI* second = gui();
    ASSERT_NE(second, first);
    // The second callback belongs to the first showing; if it were not told apart, it would take
    // the new GUI down.
    goodbyes[1]();
    EXPECT_TRUE(OfferSession::IsUIActive());
    EXPECT_EQ(session.GetOfferGUIController().GetOfferGUI(), second);
}

TEST_F(OffersSessionTest, ASecondShowIsIgnoredWhileTheBubblesWaitAreShownOrAreLeaving) {
    StartAndLoad();
    auto& session = OffersPrivateSession::SharedInstance();
    OfferConfig config;
    // Half a minute, so that the 31 seconds below end the wait.
    config.firstOfferWait = 30;
    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>(config));
    OfferSession::ActivateUIInView(nullptr, 1);  // the first ever: it waits
    // Corner 2 must not replace corner 1 nor start a second wait.
    OfferSession::ActivateUIInView(nullptr, 2);
    calendar.Advance(TimeSpan::FromSeconds(31));
    EXPECT_TRUE(WaitUntil([&] { return gui() != nullptr; }));
    ASSERT_NE(gui(), nullptr);
    FakeGUI* first = gui();
    EXPECT_EQ(first->corner, 1) << "the second show, made while waiting, was ignored";

    OfferSession::ActivateUIInView(nullptr, 3);
    EXPECT_EQ(gui(), first);
    EXPECT_EQ(first->corner, 1);

    OfferSession::DeactivateUI();
    OfferSession::ActivateUIInView(nullptr, 3);  // while the bubbles leave
    EXPECT_EQ(gui(), first);
    auto goodbyes = std::move(first->goodbyes);
    // One hiding gives one callback; the show made in between asked for nothing of its own.
    ASSERT_EQ(goodbyes.size(), 1u);
    goodbyes[0]();
    EXPECT_FALSE(OfferSession::IsUIActive()) << "nothing was kept for later";
    EXPECT_EQ(session.GetOfferGUIController().GetOfferGUI(), nullptr);

    // Once the bubbles have gone, a new show works and takes its own corner.
    OfferSession::ActivateUIInView(nullptr, 3);
    ASSERT_NE(gui(), first);
    EXPECT_EQ(gui()->corner, 3);
}

TEST_F(OffersSessionTest, TheBackgroundLayerReachesTheGame) {
    StartAndLoad();
    auto& session = OffersPrivateSession::SharedInstance();
    session.GetDataStore().SetFirstActivationTimestamp(Calendar::UtcNow() - TimeSpan::FromHours(1));
    OfferSession::ActivateUIInView(nullptr, 0);
    // True reaches the game as OffersReleased and false as OffersClosed, in that order.
    gui()->BackgroundLayerActive.Raise(true);
    gui()->BackgroundLayerActive.Raise(false);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"released", "closed"}));
}

TEST_F(OffersSessionTest, AnInterstitialCoversTheGameUntilItIsClosed) {
    auto& session = StartAndLoad();
    session.GetDataStore().SetFirstActivationTimestamp(Calendar::UtcNow() - TimeSpan::FromHours(1));
    OfferSession::ActivateUIInView(nullptr, 0);
    const auto found = std::ranges::find_if(session.GetOffersList(),
                                            [](const auto& offer) { return offer->IsType("interstitial"); });
    ASSERT_NE(found, session.GetOffersList().end());
    (*found)->ActivateOfferWithData({.index = 0, .iconIndex = 0});
    ASSERT_TRUE(session.GetOfferGUIController().GetInterstitialAdViewController());
    // The page loads over several frames, and the game is paused when the page displays, not when
    // the offer is activated. On a timeout the text of the top modal says what was shown instead.
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(delegate.log, "pause drawing") > 0; }))
        << host::ReadTopModal();
    EXPECT_TRUE(host->GetModals().IsModal());
    Step(10);
    // Ten more frames with the page up must not pause the game again.
    EXPECT_EQ(std::ranges::count(delegate.log, "pause drawing"), 1);
    Tap("Not now");
    Step(3);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"pause drawing", "restart drawing"}));
    // The bubbles pause and resume along with the game, once each.
    EXPECT_EQ(std::ranges::count(guiLog, "pause"), 1);
    EXPECT_EQ(std::ranges::count(guiLog, "resume"), 1);
    EXPECT_FALSE(host->GetModals().IsModal());
}

TEST_F(OffersSessionTest, AnAddressFromAnotherProgramIsTakenByNoPageOfTheOffers) {
    auto& session = StartAndLoad();
    session.GetDataStore().SetFirstActivationTimestamp(Calendar::UtcNow() - TimeSpan::FromHours(1));
    OfferSession::ActivateUIInView(nullptr, 0);
    OfferGUIController& controller = session.GetOfferGUIController();
    // One and the same question is asked in three states: with bubbles alone, with the
    // interstitial up, and with a web page over it. The answer is false each time, so the address
    // is left for others to handle.
    const auto open = [&] { return session.OpenUrl("brellivantor://level/12", "org.example.maps", ""); };
    EXPECT_FALSE(open()) << "nothing is shown";

    const auto found = std::ranges::find_if(session.GetOffersList(),
                                            [](const auto& offer) { return offer->IsType("interstitial"); });
    ASSERT_NE(found, session.GetOffersList().end());
    (*found)->ActivateOfferWithData({.index = 0, .iconIndex = 0});
    ASSERT_TRUE(WaitUntil([&] { return !delegate.log.empty(); }));
    EXPECT_FALSE(open()) << "the interstitial page";

    controller.PresentEmbeddedWebViewForUrlString("http://offers-content.localhost/pages/ghost_races",
                                                  ResourceBundle("default"), session.GetOfferUrlHandler(), 24,
                                                  {});
    ASSERT_TRUE(controller.GetEmbeddedWebViewController());
    EXPECT_FALSE(open()) << "the web page over it";

    // Neither page is disturbed by the question.
    Step(5);
    // Both controllers must still exist and still be presented, as a refused address may not close
    // a page.
    EXPECT_TRUE(controller.GetInterstitialAdViewController() && controller.GetEmbeddedWebViewController());
    EXPECT_TRUE(controller.GetInterstitialAdViewController()->IsPresented());
    EXPECT_TRUE(controller.GetEmbeddedWebViewController()->IsPresented());
    // The web page over the interstitial adds no second pause, because the game is already
    // covered.
    EXPECT_EQ(delegate.log, std::vector<std::string>{"pause drawing"});
}

TEST_F(OffersSessionTest, TheStoreSheetIsRefusedWhenTheShowingsConfigurationSaysSo) {
    auto& session = StartAndLoad();
    session.GetDataStore().SetFirstActivationTimestamp(Calendar::UtcNow() - TimeSpan::FromHours(1));
    // The session hands out a shared constant configuration, so the test changes a copy and
    // delivers that as a new one.
    OfferConfig config = *session.GetOfferConfig();
    config.disableEmbeddedAppStore = true;
    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>(config));
    OfferSession::ActivateUIInView(nullptr, 0);
    OfferGUIController& controller = session.GetOfferGUIController();
    EXPECT_FALSE(controller.DisplayModalAppStoreForId("1001"));
    Step(5);
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_FALSE(host->GetModals().IsModal());

    // A later configuration does not change the showing's.
    config.disableEmbeddedAppStore = false;
    session.OfferDataUpdatedWithConfig(std::make_shared<const OfferConfig>(config));
    // The showing keeps the configuration it started with; the new one counts from the next
    // activation, as the next lines show.
    EXPECT_FALSE(controller.DisplayModalAppStoreForId("1001"));
    session.DeactivateUI(true);
    OfferSession::ActivateUIInView(nullptr, 0);
    EXPECT_TRUE(controller.DisplayModalAppStoreForId("1001"));
    ASSERT_TRUE(WaitUntil([&] { return !delegate.log.empty(); }));
    EXPECT_EQ(delegate.log, std::vector<std::string>{"pause drawing"});
    EXPECT_TRUE(host->GetModals().IsModal());

    // Closing the session takes its sheet and pages with it.
    OfferSession::CloseSession();
    Step(3);
    EXPECT_FALSE(host->GetModals().IsModal());
}

TEST_F(OffersSessionTest, QueriesFollowTheListOrder) {
    host->GetHttp().MapLocalHosts({}, 0, {});
    OffersPrivateSession& session = Start();
    const auto ready = std::make_shared<const Image>(1, 1);
    for (const char* id : {"a", "b", "c"}) {
        auto offer = std::make_shared<OfferData>();
        offer->identifier = id;
        offer->type = "weblink";
        offer->imageBundles.push_back(std::make_shared<OfferImageBundleData>());
        // Offer b stays without a picture and is therefore not ready, which decides the answers
        // below.
        if (std::string_view(id) != "b") offer->imageBundles[0]->image = ready;
        session.OfferDownloaded(offer);
    }
    // With a and c ready and b not: one offer from the start is a, but two need b, so false. After
    // a the next is b, so false. Two after a and b are c and then a again, so true. Three after b
    // cannot do without b itself, and asking for none answers false.
    const struct {
        std::size_t count;
        Identifiers released;
        bool answer;
    } cases[] = {{0, {}, false},   {1, {}, true},         {2, {}, false},   {1, {"a"}, false},
                 {1, {"b"}, true}, {2, {"a", "b"}, true}, {3, {"b"}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(OfferGUISession::AreOffersWithCountAvailableAndReadyInOrderAfter(c.count, c.released),
                  c.answer)
            << c.count << " after " << c.released.size();
    // Skipping a leads to b, which is not ready, and so to c; with c filtered out as well nothing
    // is left and the result is null.
    EXPECT_EQ(OfferGUISession::NextOfferDataFromListUsingFilter({"a"})->GetIdentifier(), "c");
    EXPECT_FALSE(OfferGUISession::NextOfferDataFromListUsingFilter({"a", "c"}));
    session.AddOfferToDisplayedList("a");
    EXPECT_TRUE(OfferGUISession::HasOfferBeenDisplayed("a"));
    // Three offers less the displayed one leaves 2; b counts although it is not ready.
    EXPECT_EQ(OfferGUISession::RemainingNewOffersToDisplay(), 2u);
}

TEST_F(OffersSessionTest, ReorderingKeepsOutWhatArrivalKeptOut) {
    host->GetHttp().MapLocalHosts({}, 0, {});
    OffersPrivateSession& session = Start();
    auto feed = std::make_shared<OffersServerData>();
    // Five entries of which two may stay: the second a repeats an identifier, x has a type that is
    // not shown, and ../up is no plain name for a folder. The first pair is spelled out so that
    // the type of the list can be deduced.
    for (const auto& [id, type] : {std::pair{"a", "weblink"},
                                   {"a", "apple"},
                                   {"x", "banner"},
                                   {"../up", "interstitial"},
                                   {"b", "apple"}}) {
        auto offer = std::make_shared<OfferData>();
        offer->identifier = id;
        offer->type = type;
        feed->offers.push_back(offer);
    }
    OfferConfig config;
    config.rotationAlgorithm = "ROUND_ROBIN";
    config.firstOfferWait = 0;
    feed->offerConfig = std::make_shared<const OfferConfig>(config);
    const auto provider =
        OfferListProviderFactory::OfferListProviderForOffersServerData(feed, std::make_shared<DataStore>());
    // The provider's order replaces the feed's own, so the downloads below arrive in the order the
    // session expects.
    feed->offers = *provider->GetOfferList();
    session.OfferListProviderDetermined(provider);
    for (const auto& offer : feed->offers) session.OfferDownloaded(offer);
    session.OfferDataUpdatedWithConfig(feed->offerConfig);
    EXPECT_EQ(IdentifiersOf(session), (Identifiers{"a", "b"}));
    // A copy of the list, so that the later showings can be compared with the very objects that
    // arrived.
    const OfferList arrived = session.GetOffersList();

    // Each showing after a hiding starts the reply one further on; what was left out stays out.
    OfferSession::ActivateUIInView(nullptr, 0);
    // The rotation steps through all five entries of the reply. Started at the second a, x, ../up
    // or b, it meets b before the a that was kept, so four showings in a row give b, a; the fifth
    // starts at the first a and gives a, b again.
    for (int showing = 0; showing < 4; ++showing) {
        session.DeactivateUI(true);
        FrameDisposal::Flush();
        OfferSession::ActivateUIInView(nullptr, 0);
        EXPECT_EQ(IdentifiersOf(session), (Identifiers{"b", "a"})) << showing;
        // Pointers are compared and not names, so the second a, of type apple, would be noticed if
        // it took the place of the first.
        for (const auto& offer : session.GetOffersList())
            EXPECT_NE(std::ranges::find(arrived, offer), arrived.end()) << offer->GetIdentifier();
    }
    session.DeactivateUI(true);
    FrameDisposal::Flush();
    OfferSession::ActivateUIInView(nullptr, 0);
    EXPECT_EQ(IdentifiersOf(session), (Identifiers{"a", "b"}));
}

TEST_F(OffersSessionTest, UpdateMethodsOtherThanZeroAndOneAreIgnored) {
    // 1 is taken, 2, -1 and 7 change nothing, 0 is taken and 5 changes nothing, so 0 is left.
    for (const int method : {1, 2, -1, 7, 0, 5}) OfferSession::SetUpdateMethod(method);
    EXPECT_EQ(OffersPrivateSession::SharedInstance().GetUpdateMethod(), 0);
    OfferSession::SetUpdateMethod(1);
    EXPECT_EQ(OffersPrivateSession::SharedInstance().GetUpdateMethod(), 1);
    // Closing must work without a start and still drop the shared instance that the calls above
    // created.
    OfferSession::CloseSession();  // never started
    EXPECT_FALSE(OffersPrivateSession::HasSharedInstance());
}

/// A feed of our own, from a bundle made for the test.
class HostileFeedTest : public OffersSessionTest {
protected:
    // The folder has to exist before the tests write pictures and the feed into it.
    HostileFeedTest() { std::filesystem::create_directories(bundle.GetPath() / "server/offers"); }

    // Write pictures and packages first and call this last: the restart makes the host and its
    // servers start over with the finished bundle.
    void Serve(const std::string& feed) {
        bundle.Write("server/offers/feed.json", feed);
        RestartHost();
    }

    support::TemporaryBundle bundle;
};

// One sound offer stands among others that are each wrong in one way: an identifier that climbs
// out of the folder, a picture from a local file, one that is too large, one that is broken, wrong
// JSON types, and a repeated identifier.
TEST_F(HostileFeedTest, HostileOffersFailOnlyThemselves) {
    Image square(8, 8, Color::White);
    bundle.WriteImage("server/offers/good.png", square);
    bundle.WriteImage("server/offers/huge.png", Image(4000, 4, Color::White));
    bundle.Write("server/offers/broken.png", "\x89PNG\r\n\x1a\n broken");
    const std::string good = R"([{"imageUrl": "http://offers-content.localhost/good.png"}])";
    Serve(R"({"data": {"offerConfig": {"firstOfferWait": 0}, "offers": [
        {"id": "fine", "type": "weblink", "href": "http://offers-content.localhost/x", "imageBundles": )" +
          good + R"(},
        {"id": "../../climb", "type": "interstitial", "htmlPackage": "http://offers-content.localhost/a.zip",
         "imageBundles": )" +
          good + R"(},
        {"id": "local", "type": "weblink", "imageBundles": [{"imageUrl": "file:///etc/passwd"}]},
        {"id": "huge", "type": "apple", "imageBundles": [{"imageUrl": "http://offers-content.localhost/huge.png"}]},
        {"id": "broken", "type": "apple", "imageBundles": [{"imageUrl": "http://offers-content.localhost/broken.png"}]},
        {"id": 7, "type": ["weblink"], "imageBundles": "none"},
        {"id": "fine", "type": "apple", "imageBundles": )" +
          good + R"(}
    ]}})");
    OffersPrivateSession& session = Start();
    ASSERT_TRUE(
        WaitUntil([&] { return session.GetOfferConfig() && host->GetHttp().GetPendingCount() == 0; }));
    // The feed's reply can start further downloads, so the count of pending requests may touch
    // zero in between. The frames here let those begin before the second wait.
    Step(10);
    ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
    // A bad or repeated identifier keeps the whole offer out, while a bad picture leaves the offer
    // in the list but not ready.
    EXPECT_EQ(IdentifiersOf(session), (Identifiers{"fine", "local", "huge", "broken"}));
    std::vector<bool> ready;
    for (const auto& offer : session.GetOffersList()) ready.push_back(offer->IsReadyToDisplay());
    EXPECT_EQ(ready, (std::vector<bool>{true, false, false, false}));
    // The package of a rejected offer is not even asked for.
    EXPECT_TRUE(servers->GetRequests("offers-content.localhost", "/a.zip").empty());
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Get().parent_path() / "climb"));
}

TEST_F(HostileFeedTest, ABadPackageLeavesNothingBehind) {
    bundle.WriteImage("server/offers/good.png", Image(8, 8, Color::White));
    bundle.Write("server/offers/page.zip", "PK\x03\x04 this is no archive");
    Serve(R"({"data": {"offers": [{"id": "tour", "type": "interstitial",
        "htmlPackage": "http://offers-content.localhost/page.zip",
        "imageBundles": [{"imageUrl": "http://offers-content.localhost/good.png"}]}]}})");
    OffersPrivateSession& session = Start();
    // No pending requests could also mean that the download has not begun, so the package's own
    // request must have been seen first.
    ASSERT_TRUE(WaitUntil([&] {
        return !servers->GetRequests("offers-content.localhost", "/page.zip").empty() &&
               host->GetHttp().GetPendingCount() == 0;
    }));
    Step(5);
    ASSERT_EQ(session.GetOffersList().size(), 1u);
    EXPECT_FALSE(session.GetOffersList()[0]->IsReadyToDisplay());
    EXPECT_FALSE(std::filesystem::exists(GetInterstitialArchiveFile("tour")));
    EXPECT_FALSE(std::filesystem::exists(GetInterstitialPageFolder("tour")));
    // The parent folder may be empty or may not exist at all. In the second case is_empty returns
    // false and sets error, which the right side then accepts.
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_empty(GetInterstitialPageFolder("tour").parent_path(), error) || error);
}

TEST_F(HostileFeedTest, ACountryCodeIsKeptOnlyWhenItCanTravelInAHeader) {
    const auto serveCountry = [this](const char* code) {
        Serve(std::string(R"({"data": {"offers": [], "offerConfig": {"countryCode": )") + code + "}}}");
    };
    // Split here gets the whole path, whose leading slash gives an empty first part; with offers
    // and offersfeed that makes 3 parts before the parameters, so index 11 is the parameter at 8,
    // the country code.
    const auto sentCountry = [this] {
        const auto feeds = servers->GetRequests("offers.localhost");
        return feeds.empty() ? std::string() : std::string(Split(feeds.back().path, "/").at(11));
    };
    // The rounds build on each other through the stored code: "G" is not kept, so unknown is sent;
    // GB is kept and sent; the third holds a line break once the JSON is read, so it is not kept
    // and GB is sent again.
    for (const auto& [code, sentNext] :
         {std::pair{R"("G")", "unknown"}, {R"("GB")", "GB"}, {R"("FR\r\nX: 1")", "GB"}}) {
        serveCountry(code);
        auto& session = Start();
        ASSERT_TRUE(WaitUntil([&] { return session.GetOfferConfig() != nullptr; })) << code;
        // A code from a reply can be sent only with a later request, so the session starts a
        // second time, after the cached reply has run out.
        Restart();
        calendar.Advance(TimeSpan::FromSeconds(1801));  // past the cached reply
        Start();
        ASSERT_TRUE(
            WaitUntil([&] { return OffersPrivateSession::SharedInstance().GetOfferConfig() != nullptr; }));
        EXPECT_EQ(sentCountry(), sentNext) << code;
        Restart();
        // Moves past the reply just cached, so that the next round fetches its own feed.
        calendar.Advance(TimeSpan::FromSeconds(1801));
    }
}

}  // namespace
}  // namespace offers
