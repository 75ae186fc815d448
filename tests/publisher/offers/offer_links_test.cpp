/*
 * Opens offer links through OfferURLHandler and ModalAppStoreHandler and checks who is told, in
 * what order and on which turn. Link parsing is tested first without a host; the later tests show
 * real dialogs. An embedded link goes to the delegate first; when the delegate refuses or is
 * missing, or the link is not embedded, a leaving dialog asks the player. The delegate's calls,
 * notices and opened are separate logs, so a test can tell a delegate call, a completion and a
 * link sent out of the game apart.
 */
#include "base/config.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/links/modal_app_store_handler.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using Calls = std::vector<std::string>;

// An empty optional means that the link is of another kind, while an empty string means that the
// host matched but no id was found. In the row with ghost_races?from=, the store's host stands
// only in the query, yet the link counts as a store link without an id. An affiliate link whose
// appId is an encoded address gives that address, decoded, as anyAffiliate but nothing as store.
TEST(OfferLinks, StoreAndAffiliateLinksAreKnownByTheirHostsAnywhereInTheLink) {
    using Id = std::optional<std::string>;
    const struct {
        const char* url;
        Id standard;
        Id anyAffiliate;
        Id store;
        bool hasStoreId;
    } cases[] = {
        {"http://store.localhost/app/brellivantor/id1234567?mt=8", "1234567", {}, "1234567", true},
        {"HTTP://Store.Localhost/app/x/ID42", "42", {}, "42", true},
        {"http://store.localhost/brellivantor", "", {}, "", false},
        {"http://offers-content.localhost/pages/ghost_races?from=store.localhost", "", {}, "", false},
        {"http://affiliate.localhost/go?appId=1001&at=x", {}, "1001", "1001", true},
        {"http://affiliate.localhost/go?appId=http%3A%2F%2Foffers-content.localhost%2Fpages",
         {},
         "http://offers-content.localhost/pages",
         {},
         false},
        {"http://affiliate.localhost/go?appId=", {}, "", {}, false},
        {"http://affiliate.localhost/go", {}, {}, {}, false},
        {"http://offers-content.localhost/id77", {}, {}, {}, false},
        {"offers:activate", {}, {}, {}, false},
        {"embed-external://store.localhost/id9", "9", {}, "9", true},
        {"", {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OfferURLHandler::AppStoreIdFromStandardUrl(c.url), c.standard) << c.url;
        EXPECT_EQ(OfferURLHandler::AnyStoreIdFromAffiliateServerUrl(c.url), c.anyAffiliate) << c.url;
        EXPECT_EQ(OfferURLHandler::AppStoreIdFromUrl(c.url), c.store) << c.url;
        EXPECT_EQ(OfferURLHandler::UrlHasAppStoreId(c.url), c.hasStoreId) << c.url;
    }

    // Empty settings match nothing, rather than every link.
    Config::Current().Set("store.url", "");
    Config::Current().Set("affiliate.url", "");
    for (const char* url : {"http://store.localhost/id5", "http://affiliate.localhost/go?appId=5", "id5"}) {
        EXPECT_EQ(OfferURLHandler::AppStoreIdFromUrl(url), std::nullopt) << url;
        EXPECT_EQ(OfferURLHandler::AnyStoreIdFromAffiliateServerUrl(url), std::nullopt) << url;
    }
    // The configuration is shared by the whole process, so the emptied settings are replaced by a
    // default one before other tests run.
    Config::Current() = {};
}

/// Shows what it is asked to, or refuses, and writes down each call.
class RecordingDelegate final : public OfferURLHandlerDelegate, public ModalAppStoreHandlerDelegate {
public:
    // Returning false here sends the handler on to its leaving dialog.
    bool DisplayModalAppStoreForId(const std::string& storeId) override {
        calls.push_back("store " + storeId);
        return accepts;
    }
    // The Close text is looked up in the bundle that arrives, so the log also shows that the
    // handler passed on its own resources.
    bool DisplayEmbeddedWebViewForUrlString(const std::string& url, const ResourceBundle& bundle,
                                            OfferURLHandler&, std::uint32_t orientationMask,
                                            const OfferEventData&) override {
        calls.push_back(fmt::format("page {} {} {}", url, orientationMask, bundle.GetText("Close")));
        return accepts;
    }
    void OnModalAppStorePresented() override { calls.push_back("presented"); }
    void OnModalAppStoreDismissed() override { calls.push_back("dismissed"); }

    bool accepts = true;
    Calls calls;
};

class OfferLinksOnScreen : public support::HostFixture {
protected:
    OfferLinksOnScreen() {
        // A missing index is logged as 99, which no test here passes, so lost activation data
        // cannot look like a real index.
        lifetime += handler->OpenUrlCompleted.Subscribe([this](const OpenUrlCompletion& completion) {
            notices.push_back(fmt::format("{} {}", completion.opened ? "opened" : "not opened",
                                          completion.activationData.index.value_or(99)));
        });
        lifetime += host->UrlOpened.Subscribe([this](const std::string& url) { opened.push_back(url); });
    }

    static OfferEventData Data(unsigned index) { return {.index = index, .iconIndex = 0}; }

    RecordingDelegate delegate;
    // Members are destroyed in reverse order: lifetime goes first, while the lists its callbacks
    // write to still exist, and the handler goes before the delegate it points to.
    std::unique_ptr<OfferURLHandler> handler = std::make_unique<OfferURLHandler>(&delegate, "default");
    Calls notices;
    Calls opened;
    Lifetime lifetime;
};

// The first link is known by its id 1001 in spite of the pellune- prefix, and the second turns
// from offers-http into https. No Step stands between the calls and the checks, so the delegate
// and OpenUrlCompleted must both be reached inside OpenUrl itself.
TEST_F(OfferLinksOnScreen, EmbeddedLinksGoToTheStoreSheetOrThePageAndTellAtOnce) {
    handler->OpenUrl("pellune-http://store.localhost/app/x/id1001", true, 24, Data(1));
    handler->OpenUrlWithDictionary({.url = "offers-http://offers-content.localhost/pages/ghost_races",
                                    .embedded = true,
                                    .orientationMask = 24,
                                    .activationData = Data(2)});
    // A store link without a product opens as a page.
    handler->OpenUrl("http://store.localhost/brellivantor", true, 0, Data(3));

    EXPECT_EQ(delegate.calls,
              (Calls{"store 1001", "page https://offers-content.localhost/pages/ghost_races 24 Close",
                     "page http://store.localhost/brellivantor 0 Close"}));
    EXPECT_EQ(notices, (Calls{"opened 1", "opened 2", "opened 3"}));
    EXPECT_FALSE(host->GetModals().IsModal());
}

// Three answers are tried in turn: Cancel, Okay and Escape. The completion says opened only after
// Okay, and the index shows which link it belongs to.
TEST_F(OfferLinksOnScreen, OtherLinksAskFirstAndOnlyOkayLeavesTheGame) {
    handler->OpenUrlWithDictionary(
        {.url = "http://offers-content.localhost/pages/ghost_races", .activationData = Data(1)});
    Step();
    EXPECT_TRUE(ReadTopModal().find("web browser") != std::string::npos) << ReadTopModal();
    EXPECT_EQ(handler->GetExternalUrlString(), "http://offers-content.localhost/pages/ghost_races");
    Tap("Cancel");

    // Refused by the delegate, or with no delegate at all: the store's text of the dialog.
    delegate.accepts = false;
    handler->OpenUrl("http://store.localhost/app/x/id1001", true, 0, Data(2));
    Step();
    EXPECT_TRUE(ReadTopModal().find("opens the store") != std::string::npos) << ReadTopModal();
    Look("leaving_dialog");
    Tap("Okay");
    // With no browser on this desktop, the page shows in the game instead.
    ASSERT_TRUE(WaitUntil([] { return FindOnTopModal("Close").has_value(); }));
    Tap("Close");
    handler->SetDelegate(nullptr);
    handler->OpenUrl("http://offers-content.localhost/pages/ghost_races", true, 0, Data(3));
    // Escape counts as Cancel, hence the third notice, not opened 3.
    Hit(Keys::Escape);

    EXPECT_EQ(notices, (Calls{"not opened 1", "opened 2", "not opened 3"}));
    // Just the link answered with Okay reaches the host, and with no dialog left the handler holds
    // no external link.
    EXPECT_EQ(opened, Calls{"http://store.localhost/app/x/id1001"});
    EXPECT_EQ(handler->GetExternalUrlString(), std::nullopt);
    EXPECT_FALSE(host->GetModals().IsModal());
}

// The link is still raised through UrlOpened and completed as opened, although its page ends up in
// a view inside the game.
TEST_F(OfferLinksOnScreen, WithNoBrowserOkayShowsThePageInTheGame) {
    handler->OpenUrl("http://offers-content.localhost/pages/ghost_races", false, 0, Data(1));
    Tap("Okay");
    ASSERT_TRUE(WaitUntil(
        [] { return ReadTopModal().find("Race the ghost of another driver") != std::string::npos; }));
    Look("page_after_leaving_dialog");
    EXPECT_EQ(opened, Calls{"http://offers-content.localhost/pages/ghost_races"});
    EXPECT_EQ(notices, Calls{"opened 1"});
    Tap("Close");
    Step(2);
    EXPECT_FALSE(host->GetModals().IsModal());
}

// Dialogs stack, and GetExternalUrlString follows the one on top: second, then first again once
// the second is cancelled. The notices come in the order of the answers, 2 before 1, not in the
// order of the requests.
TEST_F(OfferLinksOnScreen, EachLeavingDialogKeepsItsOwnLinkAndData) {
    handler->OpenUrl("http://offers-content.localhost/first", false, 0, Data(1));
    handler->OpenUrl("http://offers-content.localhost/second", false, 0, Data(2));
    EXPECT_EQ(handler->GetExternalUrlString(), "http://offers-content.localhost/second");

    Tap("Cancel");  // the second, which is on top
    EXPECT_EQ(handler->GetExternalUrlString(), "http://offers-content.localhost/first");
    Tap("Okay");

    EXPECT_EQ(notices, (Calls{"not opened 2", "opened 1"}));
    EXPECT_EQ(opened, Calls{"http://offers-content.localhost/first"});
}

TEST_F(OfferLinksOnScreen, ADialogClosedWithTheHandlerTellsNothing) {
    handler->OpenUrl("http://offers-content.localhost/pages/ghost_races", false, 0, Data(1));
    Step();
    ASSERT_TRUE(host->GetModals().IsModal());

    // Destroying the handler takes its open dialog away unanswered, so neither a completion nor an
    // opened link may follow.
    handler.reset();
    Step();

    EXPECT_FALSE(host->GetModals().IsModal());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(OfferLinksOnScreen, TheStoreSheetShowsTheProductOnceAndTellsOnALaterTurn) {
    ModalAppStoreHandler store(&delegate);
    ModalPresenter& modals = host->GetModals();
    // An empty id or a null presenter is refused before anything is shown.
    EXPECT_FALSE(store.DisplayModalAppStoreForId("", &modals, {}, {}));
    EXPECT_FALSE(store.DisplayModalAppStoreForId("1001", nullptr, {}, {}));
    EXPECT_FALSE(modals.IsModal());

    ASSERT_TRUE(store.DisplayModalAppStoreForId("1001", &modals, std::nullopt, "12345"));
    Modal* sheet = store.GetProductViewController();
    // The sheet exists, but the delegate has heard nothing yet: presented comes on a later turn,
    // so a caller is not called back in the middle of its own call.
    EXPECT_TRUE(delegate.calls.empty());
    // Asking again for the product on screen succeeds and keeps the same sheet, which is why the
    // server must have seen a single request below.
    EXPECT_TRUE(store.DisplayModalAppStoreForId("1001", &modals, {}, {}));
    EXPECT_EQ(store.GetProductViewController(), sheet);
    ASSERT_TRUE(WaitUntil([] { return ReadTopModal().find("Included") != std::string::npos; }));
    // The product's text can appear while other requests still run; waiting for them keeps the
    // picture taken by Look the same from run to run.
    ASSERT_TRUE(WaitUntil([this] { return host->GetHttp().GetPendingCount() == 0; }));
    Step();
    Look("store_sheet");

    const auto requests = servers->GetRequests("store.localhost", "/sheet/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/sheet/1001");
    EXPECT_EQ(requests[0].GetField("at"), "brv7q2k");
    EXPECT_EQ(requests[0].GetField("ct"), "org.brellivantor.game");
    EXPECT_EQ(requests[0].GetField("pt"), "12345");
    EXPECT_EQ(delegate.calls, Calls{"presented"});

    Tap("Close");
    // The pointer must be cleared by the time the tap returns, while dismissed is looked for after
    // one more Step.
    EXPECT_EQ(store.GetProductViewController(), nullptr);
    Step();
    EXPECT_EQ(delegate.calls, (Calls{"presented", "dismissed"}));

    // A product that the store does not know still gets a sheet, which says so.
    ASSERT_TRUE(store.DisplayModalAppStoreForId("99", &modals, {}, {}));
    EXPECT_TRUE(WaitUntil([] { return ReadTopModal().find("Not in the store") != std::string::npos; }));
}

}  // namespace
}  // namespace offers
