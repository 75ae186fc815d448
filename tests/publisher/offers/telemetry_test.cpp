#include "publisher/offers/telemetry/offers_telemetry_proxy_factory.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "host/net/http_client.hpp"
#include "localservices/publisher/report_log.hpp"
#include "publisher/offers/feed/offer_config.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "publisher/offers/support/uuid_utils.hpp"
#include "publisher/offers/telemetry/offers_telemetry_affiliate.hpp"
#include "publisher/offers/telemetry/offers_telemetry_conversions.hpp"
#include "publisher/offers/telemetry/offers_telemetry_google.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

constexpr const char* kAppId = "org.brellivantor.game";
constexpr const char* kAnalytics = "analytics.localhost";
constexpr const char* kAffiliate = "affiliate.localhost";
constexpr const char* kConversions = "conversions.localhost";

/// Writes down the name of every report it is given.
class RecordingSink final : public OffersTelemetryNull {
public:
    explicit RecordingSink(std::vector<std::string>& log) : log_(log) {}
    void LogAppstoreOpenEventForOffer(const OfferData&, const OfferEventData&) override {
        log_.push_back("store");
    }
    void LogPurchaseConversionEventWithData(const Json& data) override { log_.push_back(data.dump()); }

private:
    std::vector<std::string>& log_;
};

std::shared_ptr<OfferData> MakeOffer(const char* json) {
    return OfferData::FromJson(Json::parse(json));
}

class TelemetryTest : public support::HostFixture {
protected:
    TelemetryTest() {
        Config::Current().Set("publisher.advertising_id", "0A0B0C0D-0000-4000-8000-000000000001");
    }
    ~TelemetryTest() override {
        proxies.clear();
        factory.reset();
        Config::Current() = {};
    }

    OffersTelemetryProxy& MakeProxy(const char* streams, const std::string& appId = kAppId,
                                    std::optional<std::string> conversionUrl = {}) {
        OfferConfig config = OfferConfig::FromJson(Json::parse(R"({"gameName": "Brellivantor",
            "telemetryThrottle": 100, "webAppVersion": "7"})"));
        if (*streams) config.telemetryStreams = streams;
        config.conversionServerUrl = std::move(conversionUrl);
        proxies.push_back(
            OffersTelemetryProxyFactory::TelemetryProxyWithOfferConfig(config, appId, store, *factory));
        return *proxies.back();
    }

    void Settle() {
        for (int round = 0; round < 3; ++round) {
            Step(2);
            ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
        }
    }

    template <typename Sink>
    static const Sink* Find(const OffersTelemetryProxy& proxy, std::size_t index) {
        const auto& sinks = proxy.GetTelemetryImpls();
        return index < sinks.size() ? dynamic_cast<const Sink*>(sinks[index].get()) : nullptr;
    }

    /// The analytics hits that arrived, with the page view or event of that screen name.
    std::vector<localservices::Request> GetHits(std::string_view screenName) const {
        auto hits = servers->GetRequests(kAnalytics, "/collect");
        std::erase_if(hits, [&](const auto& hit) { return hit.GetField("cd") != screenName; });
        return hits;
    }

    std::shared_ptr<DataStore> store = DataStore::Open("OffersPrivateSession_DataStore");
    std::unique_ptr<ClientFactory> factory =
        std::make_unique<ClientFactory>("http://offers.localhost", store);
    std::vector<std::shared_ptr<OffersTelemetryProxy>> proxies;
    const std::shared_ptr<OfferData> offer = MakeOffer(R"({"type": "apple", "id": 17, "name": "Foo",
        "href": "http://affiliate.localhost/link?appId=555", "splitGroup": "A", "targetBundleId": "org.night",
        "affiliateRedirectUrl": "http://store.localhost/night",
        "imageBundles": [{"imageName": "a.png"}, {"imageName": "b.png"}]})");
};

TEST_F(TelemetryTest, TheStreamsOfTheConfigurationChooseTheSinksInAFixedOrder) {
    const OffersTelemetryProxy& both = MakeProxy("oe");
    ASSERT_EQ(both.GetTelemetryImpls().size(), 2u);
    const auto* google = Find<OffersTelemetryGoogle>(both, 0);
    ASSERT_TRUE(google);
    EXPECT_TRUE(google->GetDoEvents());
    EXPECT_FALSE(google->GetDoPageViews());
    EXPECT_EQ(google->GetGoogleAccount(), "BRV-OFFERS-1");
    EXPECT_TRUE(Find<OffersTelemetryConversions>(both, 1));

    const OffersTelemetryProxy& views = MakeProxy("v");
    ASSERT_EQ(views.GetTelemetryImpls().size(), 1u);
    EXPECT_FALSE(Find<OffersTelemetryGoogle>(views, 0)->GetDoEvents());
    EXPECT_TRUE(Find<OffersTelemetryGoogle>(views, 0)->GetDoPageViews());

    const OffersTelemetryProxy& all = MakeProxy("covae");
    ASSERT_EQ(all.GetTelemetryImpls().size(), 3u);
    EXPECT_TRUE(Find<OffersTelemetryAffiliate>(all, 1));

    OffersTelemetryProxy& none = MakeProxy("");
    EXPECT_TRUE(none.GetTelemetryImpls().empty());
    none.LogAppstoreOpenEventForOffer(*offer, {});
    none.FlushEvents();
    Settle();
    EXPECT_TRUE(servers->GetRequests(kAffiliate).empty());
}

TEST_F(TelemetryTest, EverySinkHearsEveryReportInTurn) {
    OffersTelemetryProxy& proxy = MakeProxy("");
    std::vector<std::string> log;
    proxy.AddImplementation(std::make_unique<RecordingSink>(log));
    proxy.AddImplementation(std::make_unique<RecordingSink>(log));
    proxy.LogAppstoreOpenEventForOffer(*offer, {});
    proxy.LogDisplayEventForOffer(*offer, {});
    EXPECT_EQ(log, (std::vector<std::string>{"store", "store"}));
}

TEST_F(TelemetryTest, AnalyticsHitsSpellTheEventOutInTheirScreenName) {
    OffersTelemetryProxy& proxy = MakeProxy("ve");
    proxy.LogReleaseEventForOffer(*offer, {.index = 0, .iconIndex = 1});
    proxy.LogDisplayEventForOffer(*offer, {.index = 2});
    proxy.LogCloseEventForOffer(*MakeOffer(R"({"type": "apple", "id": "bare"})"), {});
    proxy.LogEmbedActivateForGameId("42");  // before any page: the source is unknown
    proxy.LogEmbedOpenForUrl("http://site.localhost/a b?x=1");
    proxy.LogEmbedActivateForUrl("http://site.localhost/next");
    proxy.FlushEvents();
    Settle();

    const auto release = GetHits("/offer/release/Foo/b.png/1/A");
    ASSERT_EQ(release.size(), 2u);
    for (const auto& hit : release) {
        EXPECT_EQ(hit.GetField("tid"), "BRV-OFFERS-1");
        EXPECT_EQ(hit.GetField("cd1"), "Brellivantor");
        EXPECT_EQ(hit.GetField("cd4"), "offers-3.2-526");
        EXPECT_EQ(hit.GetField("cd13"), "true");
        EXPECT_EQ(hit.GetField("cd14"), "7");
        EXPECT_EQ(hit.GetField("aip"), "YES");
        EXPECT_EQ(hit.GetField("adid"), "0A0B0C0D-0000-4000-8000-000000000001");
        EXPECT_EQ(hit.GetField("cd8"), "1");
        EXPECT_EQ(hit.GetField("cd7"), "b.png");
        EXPECT_EQ(hit.GetField("cd6"), "A");
    }
    // Hits go side by side, so they may arrive in either order.
    EXPECT_EQ((std::set<std::string>{release[0].GetField("t"), release[1].GetField("t")}),
              (std::set<std::string>{"screenview", "event"}));
    const auto event = release[0].GetField("t") == "event" ? release[0] : release[1];
    EXPECT_EQ(event.GetField("ec") + "/" + event.GetField("ea") + "/" + event.GetField("el"),
              "offer/release/Foo");

    EXPECT_EQ(GetHits("/offer/display/Foo/a.png/3/A").size(), 2u);
    EXPECT_EQ(GetHits("/offer/close/unknown/unknown/0/(null)").size(), 2u);
    EXPECT_EQ(GetHits("/embed/activatestore/42/(null)").size(), 2u);
    EXPECT_EQ(GetHits("/embed/open/http%3A%2F%2Fsite.localhost%2Fa%20b%3Fx%3D1").size(), 2u);
    EXPECT_EQ(GetHits("/embed/activateurl/http%3A%2F%2Fsite.localhost%2Fnext/"
                      "http%3A%2F%2Fsite.localhost%2Fa%20b%3Fx%3D1")
                  .size(),
              2u);

    // The server keeps what it received, for whoever wants to look.
    localservices::ReportLog kept(DataFolder::Get() / "servers/reports/analytics.json");
    const Json reports = kept.GetReports();
    EXPECT_EQ(std::ranges::count_if(reports,
                                    [](const Json& report) {
                                        return report["fields"].value("cd", "") ==
                                               "/offer/release/Foo/b.png/1/A";
                                    }),
              2);
}

TEST_F(TelemetryTest, EventsOnlyStillNameTheScreenAndAThrottleOfNothingSendsNothing) {
    Config::Current().Set("publisher.advertising_id", "");  // the player may not be tracked
    OffersTelemetryProxy& proxy = MakeProxy("e");
    proxy.LogActivateEventForOffer(*offer, {});
    proxy.FlushEvents();
    Settle();
    const auto hits = GetHits("/offer/activate/Foo/a.png/0/A");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetField("t"), "event");
    EXPECT_EQ(hits[0].GetField("cd13"), "false");
    EXPECT_FALSE(hits[0].fields.contains("adid"));
    EXPECT_FALSE(Find<OffersTelemetryGoogle>(proxy, 0)->GetTracker().Get("cd"));

    OfferConfig silent;
    silent.telemetryStreams = "ev";
    proxies.push_back(
        OffersTelemetryProxyFactory::TelemetryProxyWithOfferConfig(silent, kAppId, store, *factory));
    proxies.back()->LogActivateEventForOffer(*offer, {});
    proxies.back()->FlushEvents();
    Settle();
    EXPECT_EQ(GetHits("/offer/activate/Foo/a.png/0/A").size(), 1u);
}

TEST_F(TelemetryTest, TheAffiliateServerHearsOfStoreAndOutsideLinks) {
    OffersTelemetryProxy& proxy = MakeProxy("a");
    proxy.LogAppstoreOpenEventForOffer(*offer, {});
    proxy.LogInterstitialClickThruEventForOffer(
        *MakeOffer(
            R"({"type": "interstitial", "id": "car_tour", "htmlPackage": "http://offers.localhost/p.zip"})"),
        {});
    // A plain store link names no product for the affiliate server: the report goes without a query.
    proxy.LogAppstoreOpenEventForOffer(
        *MakeOffer(R"({"type": "apple", "id": "9", "href": "http://store.localhost/x"})"), {});
    proxy.LogEmbedActivateForUrl("http://site.localhost/page");
    proxy.LogEmbedActivateForGameId("123");
    proxy.LogDisplayEventForOffer(*offer, {});
    Settle();

    std::vector<std::string> reports;
    for (const auto& request : servers->GetRequests(kAffiliate, "/analytics/affiliate.php")) {
        reports.push_back(request.GetField("storeId") + " " + request.GetField("tracker1") + " " +
                          request.GetField("tracker2") + " " + request.GetField("tracker3") + " " +
                          request.GetField("appId"));
    }
    std::ranges::sort(reports);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "    ",
                           "a tovrenmalix org.brellivantor.game 17 555",
                           "a tovrenmalix org.brellivantor.game http://offers.localhost/p.zip "
                           "http://offers.localhost/p.zip",
                           "a tovrenmalixembed org.brellivantor.game null 123",
                           "r tovrenmalixembed org.brellivantor.game null http://site.localhost/page",
                       }));
}

TEST_F(TelemetryTest, TheStartIsReportedOncePerInstallationAndNotWithoutAnAdvertisingId) {
    MakeProxy("o").LogSessionStartEventWithData({});
    MakeProxy("o").LogSessionStartEventWithData({});
    Settle();
    const auto starts = servers->GetRequests(kConversions, "/tracker/conversionTracker/api-2_0/startEvent");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].GetField("trackingId"), "0A0B0C0D-0000-4000-8000-000000000001");
    EXPECT_EQ(starts[0].GetField("targetBundleId"), kAppId);

    // A cleared store asks again, but an empty advertising id turns conversions off.
    store->ClearData();
    Config::Current().Set("publisher.advertising_id", "");
    MakeProxy("o").LogSessionStartEventWithData({});
    MakeProxy("o").LogAppstoreOpenEventForOffer(*offer, {});
    Settle();
    EXPECT_EQ(servers->GetRequests(kConversions).size(), 1u);
    EXPECT_FALSE(store->GetDictionary().contains("OffersTelemetryConversions_doneStart"));

    Config::Current().Set("publisher.advertising_id", "0A0B0C0D-0000-4000-8000-000000000001");
    MakeProxy("o").LogSessionStartEventWithData({});
    Settle();
    EXPECT_EQ(servers->GetRequests(kConversions).size(), 2u);
}

TEST_F(TelemetryTest, AGameThatSentAPlayerToAnotherHearsOfTheConversionThere) {
    // This game sends the player to the night game's store page ...
    MakeProxy("o").LogAppstoreOpenEventForOffer(*offer, {.iconIndex = 1});
    Settle();
    const auto stores = servers->GetRequests(kConversions, "/tracker/conversionTracker/api-2_0/storeEvent");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].GetField("sourceBundleId"), kAppId);
    EXPECT_EQ(stores[0].GetField("targetBundleId"), "org.night");
    EXPECT_EQ(stores[0].GetField("imageName"), "b.png");
    EXPECT_EQ(stores[0].GetField("splitGroup"), "A");
    EXPECT_EQ(stores[0].GetField("redirectURL"), "http://store.localhost/night");

    // ... whose first start learns where the player came from, and tells analytics.
    store->ClearData();
    OffersTelemetryProxy& target = MakeProxy("eo", "org.night");
    target.LogSessionStartEventWithData({});
    Settle();
    target.FlushEvents();
    Settle();
    const auto hits = GetHits("/offer/conversion/org.brellivantor.game/org.night/b.png/A");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetField("cd12"), kAppId);
    EXPECT_EQ(hits[0].GetField("cd16"), "org.night");
}

TEST_F(TelemetryTest, AConfigurationMayMoveTheTrackerForItsOwnProxyOnly) {
    MakeProxy("o", kAppId, "http://conversions.localhost/elsewhere/")
        .LogSessionStartEventWithData({.conversionServerUrl = "http://conversions.localhost/elsewhere/"});
    Settle();
    EXPECT_EQ(servers->GetRequests(kConversions, "/elsewhere/conversionTracker/api-2_0/startEvent").size(),
              1u);
    OffersTelemetryProxy& next = MakeProxy("o");
    EXPECT_EQ(Find<OffersTelemetryConversions>(next, 0)->GetConversionServerUrl(),
              "http://conversions.localhost/tracker/");
}

TEST_F(TelemetryTest, TheAdvertisingIdIsMadeOnceUnlessASettingGivesOne) {
    Config::Current() = {};
    const auto made = UUIDUtils::GetAdvertisingIdentifier();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), 36u);
    EXPECT_EQ(UUIDUtils::GetAdvertisingIdentifier(), made);
    Config::Current().Set("publisher.advertising_id", "given");
    EXPECT_EQ(UUIDUtils::GetAdvertisingIdentifier(), "given");
    Config::Current().Set("publisher.advertising_id", "");
    EXPECT_FALSE(UUIDUtils::GetAdvertisingIdentifier());
}

TEST_F(TelemetryTest, OnlyAWholeAnswerToTheStartReportsAConversion) {
    OffersTelemetryProxy& proxy = MakeProxy("");
    std::vector<std::string> log;
    proxy.AddImplementation(std::make_unique<RecordingSink>(log));
    OffersTelemetryConversions conversions({.appId = kAppId}, store, proxy.GetFnfManager(), proxy);
    for (const char* body : {"", "not json", "[]", "\"x\"", R"({"sourceId": 5})", R"({"sourceId": ""})",
                             R"({"sourceId": ["x"]})", R"({"other": "x"})"}) {
        conversions.LogConversionWithBody(body);
    }
    EXPECT_TRUE(log.empty());
    conversions.LogConversionWithBody(R"({"sourceId": "x", "splitGroup": 3})");
    EXPECT_EQ(log, (std::vector<std::string>{R"({"sourceId":"x","splitGroup":3})"}));

    // Analytics takes what it can of it: a split group of the wrong type is none.
    auto& google = static_cast<OffersTelemetryGoogle&>(*MakeProxy("v").GetTelemetryImpls().front());
    google.LogPurchaseConversionEventWithData(
        Json::parse(R"({"sourceId": "S", "imageName": "x", "splitGroup": 3})"));
    google.LogPurchaseConversionEventWithData(Json::parse(R"({"sourceId": "S", "trackerType": "OFFER"})"));
    google.LogPurchaseConversionEventWithData(
        Json::parse(R"({"sourceId": "S", "trackerType": "INCENTIVE"})"));
    google.FlushEvents();
    Settle();
    EXPECT_EQ(GetHits("/offer/conversion/S/org.brellivantor.game/x/unknown").size(), 1u);
    EXPECT_EQ(GetHits("/offer/conversion/S/org.brellivantor.game").size(), 1u);
    EXPECT_EQ(GetHits("/incentive/conversion/S/org.brellivantor.game").size(), 1u);
}

}  // namespace
}  // namespace offers
