/*
 * Follows one-way reports from the call to GetUrl until they are answered or given up, with local
 * servers standing at the other end. A report is stored when it is queued, leaves the store once
 * any answer arrives, 404 included, and is otherwise kept for a limited number of retries. Restart
 * builds a new set of host, store, factory and manager over the same stored data, and Settle waits
 * until no GET is under way. The tests then compare three views: what the servers received, what
 * was delivered and what is still pending.
 */
#include "publisher/offers/net/fire_and_forget_manager.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "base/config.hpp"
#include "base/files.hpp"
#include "host/net/http_client.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "support/host/host_fixture.hpp"

namespace offers {
namespace {

using localservices::Fault;

constexpr const char* kAffiliate = "affiliate.localhost";
constexpr const char* kAffiliateUrl = "http://affiliate.localhost/analytics/affiliate.php";

class FireAndForgetTest : public support::HostFixture {
protected:
    ~FireAndForgetTest() override {
        // The manager was given references to the factory and to the host's HTTP client, so it
        // goes first, before the base class takes the host down.
        manager.reset();
        factory.reset();
    }

    /// A new process: host, servers, store and manager. `reachable` false leaves every local host unmapped.
    void Restart(bool reachable = true) {
        // Torn down from user to used: manager, factory, store, then the host. With all holders
        // gone, the new manager has to find its reports through the newly opened store.
        manager.reset();
        factory.reset();
        store.reset();
        RestartHost();
        if (!reachable) host->GetHttp().MapLocalHosts({}, 0, {});
        store = DataStore::Open("Test_DataStore");
        factory = std::make_unique<ClientFactory>("http://base.localhost", store);
        manager = std::make_unique<FireAndForgetManager>(store, *factory, &host->GetHttp());
        // Subscribed anew for each manager. `deliveries` is not cleared, so its size counts across
        // restarts within a test.
        lifetime += manager->Delivered.Subscribe(
            [this](const FireAndForgetDelivery& delivery) { deliveries.push_back(delivery); });
    }

    /// Lets every GET that is on its way end.
    void Settle() {
        // The steps before the wait let queued GETs start, since a pending count of 0 could
        // otherwise just mean that none has begun. Those after it let the answers reach the
        // manager and start what follows from them.
        Step(2);
        ASSERT_TRUE(WaitUntil([&] { return host->GetHttp().GetPendingCount() == 0; }));
        Step(2);
    }

    /// What a restart would find.
    std::vector<std::string> GetStoredPaths() const {
        EXPECT_TRUE(store->WriteToFileAndWait());
        return ReadStoredPaths();
    }

    /// What the file holds now.
    std::vector<std::string> ReadStoredPaths() const {
        // A second store reads the file independently of the one in memory. A missing key gives an
        // empty list rather than an error.
        DataStore reread(store->GetSaveFilePath());
        std::vector<std::string> paths;
        for (const Json& record : reread.GetDictionary().value("FireAndForgetManager_set", Json::array()))
            paths.push_back(record.value("urlPath", ""));
        return paths;
    }

    std::shared_ptr<DataStore> store;
    std::unique_ptr<ClientFactory> factory;
    std::unique_ptr<FireAndForgetManager> manager;
    std::vector<FireAndForgetDelivery> deliveries;
    // Declared last and so destroyed first: the subscription ends before the vector that it
    // appends to.
    Lifetime lifetime;
};

TEST(ClientFactory, SplitsAnAddressIntoItsServerAndItsPath) {
    // The path is what the client requests and the domain is the server it belongs to. Escaping
    // "%20" once more turns its percent sign into "%25", which gives "%2520".
    const struct {
        const char* url;
        const char* path;
        const char* domain;
    } cases[] = {
        {"http://a.localhost/x/y?k=v", "/x/y?k=v", "http://a.localhost"},
        {"http://a.localhost:8080/x", "/x", "http://a.localhost:8080"},
        {"https://a.localhost/x", "/x", "https://a.localhost"},
        // An escape in the query is escaped once more.
        {"http://a.localhost/x?a=%20", "/x?a=%2520", "http://a.localhost"},
        // The path is only cut from the path, never from the host.
        {"http://x.localhost/x", "/x", "http://x.localhost"},
        {"http://a.localhost", "/", "http://a.localhost"},
        // A path that changes when it is escaped again is not found as it stands: the server remains.
        {"http://a.localhost/a%7eb", "/a~b", "http://a.localhost"},
        // A bare path belongs to the factory's own server.
        {"/only/a/path", "/only/a/path", "http://base.localhost"},
    };
    const ClientFactory factory("http://base.localhost", std::make_shared<DataStore>());
    for (const auto& c : cases) {
        EXPECT_EQ(ClientFactory::GetRelativePathForUrl(c.url), c.path) << c.url;
        EXPECT_EQ(factory.GetDomainForUrl(c.url), c.domain) << c.url;
    }
}

TEST_F(FireAndForgetTest, TheFactoryKeepsOneClientForEachServerAndOneUserId) {
    // Local store and factory hide the fixture's members of the same names; nothing here needs a
    // running manager.
    const auto store = std::make_shared<DataStore>();
    ClientFactory factory("http://base.localhost", store);
    // Clients are compared by address: scheme, host and port together select one, while path and
    // query do not matter.
    EXPECT_EQ(&factory.GetClientForUrl("http://a.localhost/x"),
              &factory.GetClientForUrl("http://a.localhost/y?z=1"));
    EXPECT_NE(&factory.GetClientForUrl("http://a.localhost/x"),
              &factory.GetClientForUrl("https://a.localhost/x"));
    EXPECT_NE(&factory.GetClientForUrl("http://a.localhost/x"),
              &factory.GetClientForUrl("http://a.localhost:81/x"));
    EXPECT_EQ(&factory.GetClientForUrl("/x"), &factory.GetBaseClient());

    EXPECT_EQ(factory.GetUserId().size(), 36u);
    // The identifier is kept in the store, so another factory over the same store finds it again.
    EXPECT_EQ(ClientFactory("http://other.localhost", store).GetUserId(), factory.GetUserId());
}

TEST_F(FireAndForgetTest, AReportReachesTheAddressWithItsFieldsAsTheQuery) {
    Restart();
    manager->GetUrl(kAffiliateUrl, {{"k", "v w"}, {"storeId", "a"}});
    // A name that also occurs in the host is cut at the last slash, not where it first occurs.
    manager->GetUrl("http://affiliate.localhost/affiliate");
    manager->GetUrl(kAffiliateUrl);
    Settle();

    const auto requests = servers->GetRequests(kAffiliate);
    ASSERT_EQ(requests.size(), 3u);
    // Collected in a set because the GETs may arrive in any order. The field is read back decoded,
    // so "v w" must have been escaped on its way.
    std::set<std::string> paths;
    for (const auto& request : requests) paths.insert(request.path + "?" + request.GetField("k"));
    EXPECT_EQ(paths, (std::set<std::string>{"/analytics/affiliate.php?v w", "/affiliate?",
                                            "/analytics/affiliate.php?"}));

    // A 404 is an answer too: nothing is sent again.
    ASSERT_EQ(deliveries.size(), 3u);
    std::set<int> statuses;
    for (const auto& delivery : deliveries) statuses.insert(delivery.status);
    EXPECT_EQ(statuses, (std::set<int>{200, 404}));
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_TRUE(GetStoredPaths().empty());
}

TEST_F(FireAndForgetTest, WhatIsQueuedWhileTheServerIsAwaySurvivesARestartAndDrainsInOrder) {
    Restart(false);
    for (const char* id : {"1", "2", "3"}) manager->GetUrl(kAffiliateUrl, {{"n", id}});
    // Saved as soon as they are queued, before any answer.
    store->WriteToFileAndWait();
    // The stored path starts at the last slash of the address, so "/analytics" is not part of it
    // and the fields follow as the query.
    EXPECT_EQ(GetStoredPaths(),
              (std::vector<std::string>{"/affiliate.php?n=1", "/affiliate.php?n=2", "/affiliate.php?n=3"}));
    Settle();
    ASSERT_EQ(manager->GetPending().size(), 3u);
    EXPECT_TRUE(deliveries.empty());

    // The next start retries them, oldest first, each once.
    Restart(false);
    ASSERT_EQ(manager->GetPending().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(manager->GetPending()[i]->GetUrlPath(), GetStoredPaths()[i]);
    Settle();
    // The first attempt does not count as a retry. The one made by the new manager on starting
    // does, so each report stands at 1.
    for (const auto& request : manager->GetPending()) EXPECT_EQ(request->GetRetryCount(), 1);

    Restart();
    Settle();
    // Attempts made while the hosts were unmapped never reached a server, so exactly one request
    // for each report is seen.
    EXPECT_EQ(servers->GetRequests(kAffiliate).size(), 3u);
    EXPECT_EQ(deliveries.size(), 3u);
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_TRUE(GetStoredPaths().empty());
}

TEST_F(FireAndForgetTest, AReportIsDroppedAfterItsFourthFailedAttempt) {
    Restart();
    // This fault counts as a failed attempt, unlike a 404, although the server does record the
    // request.
    servers->SetFault(Fault::Fail, kAffiliate);
    manager->GetUrl(kAffiliateUrl, {{"n", "1"}});
    Settle();
    // One first attempt and three retries make the four requests expected below. The check inside
    // the loop shows that the report is still there before each retry and gone only after the
    // last.
    for (int retry = 1; retry <= 3; ++retry) {
        ASSERT_EQ(manager->GetPending().size(), 1u) << retry;
        manager->RetryCachedItems();
        Settle();
    }
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_EQ(servers->GetRequests(kAffiliate).size(), 4u);
    EXPECT_TRUE(deliveries.empty());

    // One that fails three times and then gets through is delivered.
    manager->GetUrl(kAffiliateUrl, {{"n", "2"}});
    Settle();
    manager->RetryCachedItems();
    Settle();
    manager->RetryCachedItems();
    Settle();
    // Three attempts have failed by now, so the next one is the last that the report has left.
    servers->ClearFaults();
    manager->RetryCachedItems();
    Settle();
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(FireAndForgetTest, TheNetworkComingBackRetriesWhatIsPending) {
    Restart(false);
    manager->GetUrl(kAffiliateUrl, {{"n", "1"}});
    Settle();
    ASSERT_EQ(manager->GetPending().size(), 1u);
    // Mapping the hosts again starts nothing by itself, and the test never asks for a retry; the
    // answer to the second report has to set it off.
    host->GetHttp().MapLocalHosts(servers->GetHostNames(), servers->GetPort(), servers->GetSecretHeader());
    manager->GetUrl(kAffiliateUrl, {{"n", "2"}});  // its answer shows that the network is back
    Settle();
    // The first wait covers the new report, this one the retry that its answer started.
    Settle();
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(FireAndForgetTest, AServerThatIsDownDoesNotSpendItsReportsWhileOthersAnswer) {
    Restart();
    // Nothing listens on this port, so the connection fails while the affiliate server keeps
    // answering.
    manager->GetUrl(fmt::format("http://127.0.0.1:{}/analytics/affiliate.php", FindClosedPort()));
    Settle();
    for (int n = 0; n < 5; ++n) {
        manager->GetUrl(kAffiliateUrl, {{"n", std::to_string(n)}});
        Settle();
    }
    // Kept, unretried, for the next start.
    ASSERT_EQ(manager->GetPending().size(), 1u);
    // Five answers came from elsewhere. Had each caused a retry, the limit of three would have
    // been passed and the report lost.
    EXPECT_EQ(manager->GetPending()[0]->GetRetryCount(), 0);
    EXPECT_EQ(GetStoredPaths(), std::vector<std::string>{"/affiliate.php"});
    EXPECT_EQ(deliveries.size(), 5u);
}

TEST_F(FireAndForgetTest, ARetryWhileTheReportIsOnItsWayIsNotSentTwice) {
    Restart();
    servers->SetFault(Fault::Stall, kAffiliate);
    manager->GetUrl(kAffiliateUrl, {{"n", "1"}});
    // Only a few steps, because Settle would wait for the GET that the server is holding back.
    Step(2);
    manager->RetryCachedItems();  // the first GET has not been answered
    Step(2);
    // The GET that was held back can now be answered; a second request at the server would mean
    // that the retry had sent the report again.
    servers->ClearFaults();
    Settle();
    EXPECT_EQ(servers->GetRequests(kAffiliate).size(), 1u);
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(FireAndForgetTest, OddAddressesAndDamagedRecordsFailOnlyThemselves) {
    Restart();
    // Neither address can be sent. Both reports stay pending with no request under way, and they
    // do not hold up the good one queued after them.
    manager->GetUrl("file:///etc/passwd");
    manager->GetUrl("javascript:alert(1)");
    manager->GetUrl(kAffiliateUrl, {{"n", "ok"}});
    Settle();
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(manager->GetPending().size(), 2u);
    for (const auto& request : manager->GetPending()) EXPECT_FALSE(request->IsRequestOutstanding());

    // A stored set of the wrong shape, or records without texts, are dropped on reading, and the file as it
    // was is kept aside first.
    int copies = 0;
    // First a text in place of the list. Then a list of three records: an empty one, one whose
    // base is a number, and one with good texts but a retry count that is no number. That last
    // record may be kept.
    for (const Json& stored :
         {Json("not a list"), Json::array({Json::object(), Json({{"urlBase", 7}}),
                                           Json({{"urlBase", "http://affiliate.localhost/"},
                                                 {"urlPath", "/x"},
                                                 {"retryCount", "many"}})})}) {
        // With the manager gone, its own pending set cannot get in the way of the planted value.
        manager.reset();
        store->GetDictionary()["FireAndForgetManager_set"] = stored;
        ASSERT_TRUE(store->WriteToFileAndWait());
        // Taken before the restart, because reading the set drops bad records and the copy has to
        // match the bytes from before.
        const std::string asItWas = ReadFile(store->GetSaveFilePath()).value();
        Restart();
        // Nothing may remain of the text, and at most the one record with usable texts of the
        // list.
        EXPECT_LE(manager->GetPending().size(), 1u);
        const std::filesystem::path copy =
            store->GetSaveFilePath().string() + ".damaged-" + std::to_string(++copies);
        EXPECT_EQ(ReadFile(copy), asItWas) << copy;
        Settle();
    }
    // The unreadable retry count did not cost the third record its delivery, and it was sent once.
    EXPECT_EQ(servers->GetRequests(kAffiliate, "/x").size(), 1u);
}

TEST_F(FireAndForgetTest, ManagersOfOneStoreShareTheirPendingReports) {
    Restart(false);
    manager->GetUrl(kAffiliateUrl, {{"n", "1"}});
    Settle();
    // Given no HTTP client of its own, yet its retry below still reaches the server.
    auto second = std::make_unique<FireAndForgetManager>(store, *factory, nullptr);
    // The same address, not just equal contents: the pending reports belong to the store, so
    // destroying one manager must leave them usable for the other.
    EXPECT_EQ(&second->GetPending(), &manager->GetPending());
    manager.reset();  // the older one goes, as when a new configuration arrives
    host->GetHttp().MapLocalHosts(servers->GetHostNames(), servers->GetPort(), servers->GetSecretHeader());
    second->RetryCachedItems();
    Settle();
    EXPECT_TRUE(second->GetPending().empty());
    EXPECT_EQ(servers->GetRequests(kAffiliate).size(), 1u);
}

}  // namespace
}  // namespace offers
