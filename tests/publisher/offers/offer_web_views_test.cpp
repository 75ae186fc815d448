/*
 * Drives the interstitial and the embedded web view through a host with local servers, and checks
 * the order of telemetry, delegate calls and closing. WebViews acts as the delegate of both
 * screens and of the link handler, and RecordingTelemetry writes into the same calls list, so one
 * list shows how the events interleave. A typical test shows a screen, waits for its two opening
 * events, taps links by their text and compares the list. The dismiss callbacks drop the fixture's
 * pointer to a screen while that screen's own click may still be running.
 */
#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "framework/files/bundle.hpp"
#include "host/views/controls.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "publisher/offers/store/data_store.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"
#include "publisher/offers/views/embedded_web_view_controller.hpp"
#include "publisher/offers/views/interstitial_ad_view_controller.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using Calls = std::vector<std::string>;

// Each link takes another route: activate opens the offer's href, close shuts the screen, dance is
// a command that nobody knows, offers-http hands the link to the URL handler, and a plain http
// link loads in the same view.
constexpr const char* kPage = R"(<body style="margin: 40px">
<h1>Night levels are here</h1>
<p><a href="offers:activate">Get it</a></p>
<p><a href="offers:close">No thanks</a></p>
<p><a href="offers:dance">Dance</a></p>
<p><a href="offers-http://offers-content.localhost/pages/ghost_races">The news</a></p>
<p><a href="http://offers-content.localhost/pages/ghost_races">Read it here</a></p>
</body>)";

/// Writes down what the screens report.
class RecordingTelemetry final : public OffersTelemetryNull {
public:
    // Holds a reference to the fixture's list and not a copy, so that telemetry lands between the
    // delegate calls in the order it happened.
    explicit RecordingTelemetry(Calls& calls) : calls_(calls) {}

    void LogInterstitialOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override {
        calls_.push_back(fmt::format("open {} {}", offer.GetIdentifier(), data.index.value_or(99)));
    }
    void LogInterstitialCloseEventForOffer(const OfferData& offer, const OfferEventData&) override {
        calls_.push_back("close " + offer.GetIdentifier());
    }
    void LogEmbedOpenForUrl(const std::string& url) override { calls_.push_back("embed open " + url); }
    void LogEmbedCloseForUrl(const std::string& url) override { calls_.push_back("embed close " + url); }
    void LogEmbedActivateForGameId(const std::string& id) override { calls_.push_back("embed store " + id); }
    void LogEmbedActivateForUrl(const std::string& url) override { calls_.push_back("embed url " + url); }

private:
    Calls& calls_;
};

/// Stands in for the GUI controller: it takes each screen away as asked and drops it at once.
class WebViews : public support::HostFixture,
                 public InterstitialAdViewControllerDelegate,
                 public EmbeddedWebViewControllerDelegate,
                 public OfferURLHandlerDelegate {
protected:
    // The constructor body runs once all members are built, so calls can be bound here although it
    // is declared last.
    WebViews() { proxy->AddImplementation(std::make_unique<RecordingTelemetry>(calls)); }

    // Without withPage the condition short-circuits and no file is written, which leaves the offer
    // without its index.html. The page's folder follows from the identifier, so that must be set
    // before GetInterstitialDirectory is called.
    std::shared_ptr<OfferData> MakeOffer(std::string identifier, std::string href, bool withPage = true) {
        auto offer = std::make_shared<OfferData>();
        offer->identifier = std::move(identifier);
        offer->href = std::move(href);
        EXPECT_TRUE(!withPage ||
                    WriteFileAtomically(offer->GetInterstitialDirectory() / "index.html", kPage));
        return offer;
    }

    // Builds the screen as the GUI controller would and presents it. Index 4 comes back in the
    // telemetry as the 4 of "open night_pack 4", which shows that the event data was carried
    // through. The opening events may need more frames than the one Step here, so callers wait for
    // them.
    void ShowInterstitial(std::shared_ptr<OfferData> offer) {
        interstitial = std::make_shared<InterstitialAdViewController>(std::move(offer), this, proxy, &handler,
                                                                      24, OfferEventData{.index = 4});
        host->GetModals().Present(interstitial);
        Step();
    }

    // The embedded view takes its address directly and no offer, so its telemetry names the
    // address instead of an identifier.
    void ShowEmbedded(std::string url) {
        embedded = std::make_shared<EmbeddedWebViewController>(
            std::move(url), this, proxy, ResourceBundle("default"), &handler, 24, OfferEventData{.index = 5});
        host->GetModals().Present(embedded);
        Step();
    }

    void DismissInterstitialAds() override {
        calls.push_back("dismiss");
        if (!interstitial) return;
        // A weak pointer watches the screen without keeping it alive; the tests later ask it
        // whether the screen was freed.
        std::weak_ptr<Modal> screen = interstitial;
        // Dismiss comes before the reset, because the fixture's pointer may be the last one
        // outside the host.
        interstitial->Dismiss();
        interstitial.reset();
        // Still inside the screen's own click: it must live on until the frame ends.
        keptDuringClick = !screen.expired();
        dismissed = std::move(screen);
    }
    void InterstitialAdsWillDisplay() override { calls.push_back("display"); }
    void DismissEmbeddedWebView() override {
        calls.push_back("dismiss");
        // The member is emptied before Dismiss runs, so a nested call would find it null and
        // merely be logged.
        if (embedded) std::exchange(embedded, nullptr)->Dismiss();
    }
    void EmbeddedWebViewWillDisplay() override { calls.push_back("display"); }
    bool DisplayModalAppStoreForId(const std::string& storeId) override {
        calls.push_back("store sheet " + storeId);
        return true;
    }
    bool DisplayEmbeddedWebViewForUrlString(const std::string& url, const ResourceBundle&, OfferURLHandler&,
                                            std::uint32_t, const OfferEventData&) override {
        calls.push_back("embed " + url);
        return true;
    }

    // Waits for at least this many calls; the exact list is compared afterwards, so an extra or
    // misplaced call still fails the test.
    [[nodiscard]] bool WaitForCalls(std::size_t count) {
        return WaitUntil([&] { return calls.size() >= count; });
    }

    // The order of these members matters: clientFactory is built from store, and proxy from both.
    std::shared_ptr<DataStore> store = DataStore::Open("WebViewsTest_DataStore");
    ClientFactory clientFactory{"http://offers.localhost", store};
    std::shared_ptr<OffersTelemetryProxy> proxy =
        std::make_shared<OffersTelemetryProxy>(store, clientFactory);
    OfferURLHandler handler{this, "default"};
    std::shared_ptr<InterstitialAdViewController> interstitial;
    std::shared_ptr<EmbeddedWebViewController> embedded;
    std::weak_ptr<Modal> dismissed;
    bool keptDuringClick = false;
    Calls calls;
};

TEST_F(WebViews, AnInterstitialAnswersItsCommandsAndIsFreedAfterTheClickThatClosedIt) {
    ShowInterstitial(MakeOffer("night_pack", "http://offers-content.localhost/pages/ghost_races"));
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(calls, (Calls{"open night_pack 4", "display"}));
    Look("interstitial");

    // An unknown command is swallowed: no third call is logged and the same page stays on screen.
    Tap("Dance");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(ReadTopModal().find("Night levels are here") != std::string::npos);

    Tap("No thanks");
    // During the click the screen was still alive after the fixture let go of it, and by the time
    // the tap returned it was freed. Losing the first would leave the click running in a dead
    // object; losing the second would be a leak.
    EXPECT_TRUE(keptDuringClick);
    EXPECT_TRUE(dismissed.expired());
    EXPECT_EQ(calls, (Calls{"open night_pack 4", "display", "close night_pack", "dismiss"}));
    EXPECT_FALSE(host->GetModals().IsModal());

    // A page that offers no way out still lets the player go.
    calls.clear();
    ShowInterstitial(MakeOffer("ghost_races", "http://offers-content.localhost/pages/ghost_races"));
    ASSERT_TRUE(WaitForCalls(2));
    // Escape takes the same path as the page's own close command, telemetry included.
    Hit(Keys::Escape);
    EXPECT_EQ(calls, (Calls{"open ghost_races 4", "display", "close ghost_races", "dismiss"}));
}

TEST_F(WebViews, AnInterstitialHandsItsLinksToTheUrlHandlerOnceItHasGone) {
    ShowInterstitial(MakeOffer("garage_tour", "http://store.localhost/night-pack/id1001"));
    ASSERT_TRUE(WaitForCalls(2));
    calls.clear();
    Tap("Get it");
    // The order is the point: the interstitial is dismissed before the store sheet is asked for,
    // so the sheet does not open over a screen that is going away.
    EXPECT_EQ(calls, (Calls{"dismiss", "store sheet 1001"}));

    // An offers-http link without a product leaves the game, after the dialog.
    calls.clear();
    ShowInterstitial(MakeOffer("garage_tour", "http://store.localhost/night-pack/id1001"));
    ASSERT_TRUE(WaitForCalls(2));
    calls.clear();
    Tap("The news");
    EXPECT_EQ(calls, Calls{"dismiss"});
    // The offers- prefix marks a link to hand over, and offers-http turns into https on the way.
    // With no product id in it, the leaving dialog holds it until it is answered.
    EXPECT_EQ(handler.GetExternalUrlString(), "https://offers-content.localhost/pages/ghost_races");
    Tap("Cancel");

    // An ordinary link loads in place.
    calls.clear();
    ShowInterstitial(MakeOffer("garage_tour", ""));
    ASSERT_TRUE(WaitForCalls(2));
    Tap("Read it here");
    ASSERT_TRUE(WaitUntil([] { return ReadTopModal().find("Ghost Races") != std::string::npos; }));
    // The pointer is still set because nothing asked for the screen to be dismissed.
    EXPECT_TRUE(interstitial);
}

TEST_F(WebViews, AnInterstitialWithoutItsPageShowsAnErrorThatClosesIt) {
    // The first folder was not written, and the second identifier tries to climb out of the data
    // folder. Both end in the same error, and neither logs an open or display event.
    for (const char* identifier : {"never_unpacked", "../../servers"}) {
        calls.clear();
        ShowInterstitial(MakeOffer(identifier, "", false));
        Tap("Close");
        EXPECT_EQ(calls, Calls{"dismiss"}) << identifier;
        EXPECT_FALSE(host->GetModals().IsModal()) << identifier;
    }
}

TEST_F(WebViews, TheGamesOwnInterstitialFillsTheScreenAndHasAWayInAndOut) {
    const auto offer = MakeOffer("garage_tour", "http://store.localhost/night-pack/id1001", false);
    // Recursive copy creates the target folder but not its missing parents, so the whole path is
    // made first.
    std::filesystem::create_directories(offer->GetInterstitialDirectory());
    std::filesystem::copy(Bundle::Resolve("server/offers/interstitial"), offer->GetInterstitialDirectory(),
                          std::filesystem::copy_options::recursive);
    ShowInterstitial(offer);
    ASSERT_TRUE(WaitForCalls(2));
    const Image picture = Look("interstitial_garage");
    // Links whose box ends inside the 1280 by 720 screen are collected, so a way in or out that
    // needs scrolling would be missing from the list.
    const std::vector<HtmlPage::Link> links = interstitial->GetInterstitialWebView().GetLinks();
    std::vector<std::string> commands;
    for (const HtmlPage::Link& link : links) {
        if (link.box.GetBottom() <= 720 && link.box.GetRight() <= 1280) commands.push_back(link.url);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"offers:activate", "offers:close"}));
    // The page's own background reaches the corners: nothing of the game shows around it.
    EXPECT_EQ(picture.At(1270, 710), picture.At(10, 10));

    Tap("See the cars");
    EXPECT_EQ(calls.back(), "store sheet 1001");
}

TEST_F(WebViews, AnInterstitialPageReadsNothingOutsideItsOwnFolder) {
    const auto offer = MakeOffer("night_pack", "", false);
    const auto folder = offer->GetInterstitialDirectory();
    const auto secret = folder.parent_path() / "secret.html";
    // The file really exists beside the folder, so a link that fails to load was refused and did
    // not merely miss its target.
    ASSERT_TRUE(WriteFileAtomically(secret, "<p>The secret</p>"));
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(secret, folder / "linked.html");
    // Four ways out of the folder are tried: a relative climb, a path from the root, a symbolic
    // link inside the folder and a full file address.
    ASSERT_TRUE(WriteFileAtomically(folder / "index.html",
                                    R"(<p><a href="../secret.html">Up</a> <a href="/secret.html">Root</a> )"
                                    R"(<a href="linked.html">Linked</a> <a href="file://)" +
                                        secret.string() + R"(">File</a></p>)"));

    // Each failure closes the screen, so every link needs a fresh showing.
    for (const char* link : {"Up", "Root", "Linked", "File"}) {
        calls.clear();
        ShowInterstitial(offer);
        ASSERT_TRUE(WaitForCalls(2)) << link;
        Tap(link);
        // The page fails to load, and the screen goes after its alert.
        ASSERT_TRUE(WaitUntil([] { return ReadTopModal().starts_with("Error"); })) << link << ReadTopModal();
        Tap("Close");
        // Going through the alert gives dismiss without the close event that a player's own
        // closing logs.
        EXPECT_EQ(calls, (Calls{"open night_pack 4", "display", "dismiss"})) << link;
        EXPECT_FALSE(host->GetModals().IsModal()) << link;
    }
}

TEST_F(WebViews, TheEmbeddedViewOpensStoreAndOutsideLinksAndReportsItsOpeningOnce) {
    ShowEmbedded("http://offers-content.localhost/pages/ghost_races");
    ASSERT_TRUE(WaitForCalls(2));
    ASSERT_TRUE(WaitUntil([this] { return host->GetHttp().GetPendingCount() == 0; }));
    Step();
    Look("embedded_web_view");
    // The screen has loaded and stepped on by now, and the opening is still reported once, after
    // display.
    EXPECT_EQ(calls, (Calls{"display", "embed open http://offers-content.localhost/pages/ghost_races"}));
    // Copies the four numbers out of the frame, so that one comparison checks them together and a
    // failure prints them.
    const auto frameOf = [](const View& view) {
        const Box& frame = view.GetFrame();
        return std::vector{frame.x, frame.y, frame.width, frame.height};
    };
    EXPECT_EQ(frameOf(embedded->GetCloseButton()), (std::vector<float>{1232, 0, 30, 30}));
    // A margin of 28 on each side leaves 1280 - 56 = 1224 by 720 - 56 = 664.
    EXPECT_EQ(frameOf(embedded->GetEmbeddedWebView()), (std::vector<float>{28, 28, 1224, 664}));
    ASSERT_TRUE(embedded->GetOverlayView());
    EXPECT_EQ(frameOf(*embedded->GetOverlayView()), (std::vector<float>{0, 0, 1280, 720}));
    EXPECT_EQ(embedded->GetOverlayNinePatchImage()->caps, (Insets{64, 64, 64, 64}));

    Tap("Race by night: the Night Pack");
    EXPECT_EQ(calls.back(), "store sheet 1001");
    // Unlike the interstitial, the embedded view stays open under the store sheet.
    EXPECT_TRUE(embedded);
    Tap("The licence, in your browser");
    EXPECT_EQ(handler.GetExternalUrlString(), "http://legal.localhost/legal/licence");
    Tap("Cancel");

    // A second load in the same view adds no further embed open to the list below.
    embedded->GetEmbeddedWebView().LoadUrl("http://offers-content.localhost/pages/ghost_races");
    ASSERT_TRUE(WaitUntil([this] { return host->GetHttp().GetPendingCount() == 0; }));
    Step(2);
    EXPECT_EQ(calls, (Calls{"display", "embed open http://offers-content.localhost/pages/ghost_races",
                            "embed store 1001", "store sheet 1001",
                            "embed url http://legal.localhost/legal/licence"}));

    calls.clear();
    // The middle of the close button: 1232 + 15 and 0 + 15.
    Tap(Vector2(1247, 15));
    EXPECT_EQ(calls, (Calls{"embed close http://offers-content.localhost/pages/ghost_races", "dismiss"}));
    // Closed while its page is still on the way: the page that comes later opens nothing.
    servers->SetFault(localservices::Fault::Stall, "offers-content.localhost", "/pages/");
    ShowEmbedded("http://offers-content.localhost/pages/ghost_races");
    // Without this extra reference the controller could be gone before the page arrives, and the
    // test would not show what a closed but living view does.
    const std::shared_ptr<EmbeddedWebViewController> closed = embedded;  // as in the frame it was closed in
    Hit(Keys::Escape);
    EXPECT_EQ(calls.back(), "dismiss");
    EXPECT_FALSE(host->GetModals().IsModal());
    // Lifting the fault lets the stalled reply finish; dismiss must remain the last call, with no
    // display or embed open after it.
    servers->ClearFaults();
    ASSERT_TRUE(WaitUntil([this] { return host->GetHttp().GetPendingCount() == 0; }));
    Step(2);
    EXPECT_EQ(calls.back(), "dismiss");

    // The error alert, which the view shows only when asked, takes the view with it.
    calls.clear();
    ShowEmbedded("http://offers-content.localhost/pages/ghost_races");
    embedded->DisplayErrorDialogWithMessage("The page has gone");
    Step();
    EXPECT_TRUE(ReadTopModal().starts_with("Something went wrong")) << ReadTopModal();
    Tap("Close");
    EXPECT_EQ(calls.back(), "dismiss");
    EXPECT_FALSE(host->GetModals().IsModal());
}

}  // namespace
}  // namespace offers
