#include "localservices/local_services.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/calendar.hpp"
#include "base/compression.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "support/base/temporary_folder.hpp"

namespace localservices {
namespace {

constexpr const char* kSocial = "social.localhost";
constexpr const char* kProfile = "profile.localhost";
constexpr const char* kRuns = "runs.localhost";

/// Connections that send a request a byte at a time, each byte well within the time that the servers wait for
/// the next one, until the servers close them or half a minute has passed.
class SlowClients {
public:
    SlowClients(int port, int count) {
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            sockets_.push_back(socket);
        }
        sender_ = std::thread([this] { Send(); });
    }

    ~SlowClients() {
        stopped_ = true;
        sender_.join();
        for (const int socket : sockets_) ::close(socket);
    }

    int CountOpen() const {
        while (open_ < 0) std::this_thread::yield();
        return open_;
    }

private:
    void Send() {
        const std::string request = "POST /accounts HTTP/1.1\r\nHost: social.localhost\r\nX-Slow: ";
        std::vector<bool> closed(sockets_.size());
        for (std::size_t sent = 0; !stopped_ && sent < 300; ++sent) {
            int open = 0;
            for (std::size_t i = 0; i < sockets_.size(); ++i) {
                const char byte = sent < request.size() ? request[sent] : 'a';
                pollfd watched{.fd = sockets_[i], .events = POLLIN, .revents = 0};
                closed[i] = closed[i] || ::poll(&watched, 1, 0) != 0 ||
                            ::send(sockets_[i], &byte, 1, MSG_NOSIGNAL) != 1;
                open += closed[i] ? 0 : 1;
            }
            open_ = open;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::vector<int> sockets_;
    std::atomic<bool> stopped_ = false;
    std::atomic<int> open_ = -1;  // until the first round
    std::thread sender_;
};

struct Reply {
    explicit Reply(const httplib::Result& result) {
        if (!result) return;
        status = result->status;
        body = result->body;
        json = ParseJson(body).value_or(Json());
    }

    int status = 0;  ///< 0 when the connection failed
    std::string body;
    Json json;
};

class Servers : public testing::Test {
protected:
    Servers() { Restart(); }

    void Restart() {
        services_.reset();
        services_.emplace(Folders{folder_ / "bundle", folder_ / "state"});
        port_ = services_->GetPort();
    }

    httplib::Client Connect() const { return httplib::Client("127.0.0.1", port_); }

    /// As the game sends them, with the run's key, or as anybody else on the machine could.
    httplib::Headers Head(const char* host, bool fromTheGame = true) const {
        httplib::Headers headers = {{"Host", host}};
        if (fromTheGame) headers.insert(services_->GetSecretHeader());
        return headers;
    }

    Reply Get(const char* host, const std::string& path, bool fromTheGame = true) const {
        return Reply(Connect().Get(path, Head(host, fromTheGame)));
    }

    Reply Post(const char* host, const std::string& path, const httplib::Params& fields,
               const std::string& bearer = {}, bool fromTheGame = true) const {
        httplib::Headers headers = Head(host, fromTheGame);
        headers.emplace("Authorization", "Bearer " + bearer);
        return Reply(Connect().Post(path, headers, fields));
    }

    struct User {
        std::string id, token, session;
    };

    User SignUp(const std::string& name) const {
        User user;
        user.id = Post(kSocial, "/accounts", {{"name", name}}).json["id"];
        user.token = Post(kSocial, "/login", {{"id", user.id}}).json["access_token"];
        user.session = Post(kProfile, "/signin", {{"access_token", user.token}}).json["session"];
        return user;
    }

    static std::string Recording(int level, int samples) {
        const std::vector<int> values(samples);
        return Compress(DumpJson(
            {{"level", level}, {"count", samples}, {"x", values}, {"y", values}, {"angle", values}}));
    }

    Reply UploadDrive(int level, int samples, const std::string& bytes) const {
        const httplib::MultipartFormDataItems parts = {{"level", std::to_string(level)},
                                                       {"samples", std::to_string(samples)},
                                                       {"socialId", "0"},
                                                       {"playerId", "me"},
                                                       {"car", "car2"},
                                                       {"recording", bytes, "drive.rec"}};
        return Reply(Connect().Post("/upload", Head(kRuns), parts));
    }

    support::TemporaryFolder folder_;
    std::optional<LocalServices> services_;
    int port_ = 0;
};

TEST_F(Servers, OnlyTheGameGetsInAndABrowserOnlyThePagesItOpens) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/pages/brellivantor.html", "the store page"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/pages/legal/terms.html", "the terms"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/offers/pages/garage.html", "the garage"));
    const User ada = SignUp("Ada");
    const std::string save = R"({"wallet.coins":120})";
    ASSERT_EQ(Post(kProfile, "/upload", {{"id", ada.id}, {"session", ada.session}, {"save", save}}).status,
              200);

    // Even with the player's own token or session, another user of the machine gets nowhere.
    const std::string rich = R"({"wallet.coins":99999999})";
    const struct {
        const char* host;
        std::string path;
        std::optional<httplib::Params> form;  // a GET without one
    } refused[] = {
        {kSocial, "/accounts", {}},
        {kSocial, "/accounts", httplib::Params{{"name", "Eve"}}},
        {kSocial, "/login", httplib::Params{{"id", ada.id}}},
        {kSocial, "/me?access_token=" + ada.token, {}},
        {kSocial, "/me/scores", httplib::Params{{"access_token", ada.token}, {"score", "1"}}},
        {kSocial, "/portraits/portrait_1.png", {}},
        {kProfile, "/signin", httplib::Params{{"access_token", ada.token}}},
        {kProfile, "/download", httplib::Params{{"id", ada.id}, {"session", ada.session}}},
        {kProfile, "/upload", httplib::Params{{"id", ada.id}, {"session", ada.session}, {"save", rich}}},
        {kRuns, "/target?level=1", {}},
        {kRuns, "/upload", httplib::Params{{"level", "1"}}},
        {"offers.localhost", "/offers/offersfeed/1/a/b/c/d/e/f/g/h/i/j", {}},
        {"offers-content.localhost", "/pages/garage", httplib::Params{{"a", "b"}}},
        {"store.localhost", "/brellivantor", httplib::Params{{"a", "b"}}},
        {"terms.localhost", "/getLatest/US/0/a/b/c/d/e/f", {}},
        {"content.localhost", "/texts/news", {}},
        {"analytics.localhost", "/collect",
         httplib::Params{{"v", "1"}, {"tid", "P"}, {"cid", "C"}, {"t", "event"}}},
        {"affiliate.localhost", "/analytics/affiliate.php?storeId=a", {}},
        {"conversions.localhost", "/tracker/conversionTracker/api-2_0/storeEvent?trackingId=a", {}},
        {"incentives.localhost", "/incentives/1.0/status/awarded/A-1", {}},
        {"nobody.localhost", "/", {}},
    };
    for (const auto& r : refused) {
        const Reply reply =
            r.form ? Post(r.host, r.path, *r.form, ada.session, false) : Get(r.host, r.path, false);
        EXPECT_EQ(reply.status, 401) << r.host << r.path;
    }
    auto [name, key] = services_->GetSecretHeader();
    key.back() = key.back() == '0' ? '1' : '0';
    EXPECT_EQ(Reply(Connect().Get("/accounts", {{"Host", kSocial}, {name, key}})).status, 401);

    // Nothing changed, and the game still gets in.
    EXPECT_EQ(Get(kSocial, "/accounts").json["data"].size(), 1u);
    EXPECT_EQ(Post(kProfile, "/download", {{"id", ada.id}, {"session", ada.session}}).json["save"],
              Json::parse(save));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "state/reports"));

    // The pages that a desktop browser opens, as it opens them.
    const struct {
        const char* host;
        const char* path;
        const char* text;
    } open[] = {
        {"store.localhost", "/brellivantor", "the store page"},
        {"legal.localhost", "/legal/terms", "the terms"},
        {"offers-content.localhost", "/pages/garage", "the garage"},
        {"ads.localhost", "/banner/open", "<img"},
    };
    for (const auto& page : open) {
        const Reply reply = Get(page.host, page.path, false);
        EXPECT_EQ(reply.status, 200) << page.host << page.path;
        EXPECT_NE(reply.body.find(page.text), std::string::npos) << reply.body;
    }
}

TEST_F(Servers, TheSocialNetworkAnswersOnlyToAValidToken) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/host/portraits/portrait_11.png", "picture"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/host/secret.png", "secret"));
    const User ada = SignUp("Ada");
    const User ben = SignUp(" Ben\n");
    Restart();

    const std::string token = "?access_token=" + ada.token;
    EXPECT_EQ(Get(kSocial, "/me" + token).json["name"], "Ada");
    EXPECT_EQ(Get(kSocial, "/me/friends" + token).json["data"],
              Json::array({{{"id", ben.id}, {"name", "Ben"}}}));
    EXPECT_EQ(Get(kSocial, "/" + ben.id + "/picture" + token).json["data"]["url"],
              "http://social.localhost/portraits/portrait_11.png");
    EXPECT_EQ(Get(kSocial, "/portraits/portrait_11.png").body, "picture");
    EXPECT_EQ(Get(kSocial, "/portraits/../secret.png").status, 404);
    EXPECT_EQ(Get(kSocial, "/me?access_token=" + ada.session).status, 401);
    EXPECT_EQ(Get("elsewhere.example", "/accounts").status, 404);

    EXPECT_EQ(Post(kSocial, "/logout", {{"access_token", ada.token}}).status, 200);
    EXPECT_EQ(Get(kSocial, "/me" + token).status, 401);
}

TEST_F(Servers, ALargeSaveComesBackAfterARestartAndOnlyToItsOwner) {
    const User ada = SignUp("Ada");
    const User ben = SignUp("Ben");
    const Json save = {{"text", std::string(50'000, '+')}, {"big", 9007199254740993}};
    const auto upload = [&] {
        return Post(kProfile, "/upload", {{"id", ada.id}, {"session", ada.session}, {"save", DumpJson(save)}})
            .json["stamp"]
            .get<std::int64_t>();
    };
    const auto check = [&](std::int64_t stamp) {
        return Post(kProfile, "/check",
                    {{"id", ada.id}, {"session", ada.session}, {"stamp", std::to_string(stamp)}})
            .json["status"];
    };
    const std::int64_t first = upload();
    const std::int64_t second = upload();
    Restart();

    EXPECT_EQ(check(first), "newer");
    EXPECT_EQ(check(second), "current");
    EXPECT_EQ(Post(kProfile, "/download", {{"id", ada.id}, {"session", ada.session}}).json["save"], save);
    EXPECT_EQ(Post(kProfile, "/download", {{"id", ada.id}, {"session", ben.session}}).status, 401);
    EXPECT_EQ(Post(kProfile, "/post", {{"id", ada.id}, {"message", "hi"}}, ben.session).status, 401);
    EXPECT_EQ(Post(kProfile, "/claim", {{"value", "gift"}}).status, 401);
    EXPECT_EQ(Post(kProfile, "/claim", {{"value", "gift"}}, ada.session).status, 201);
    EXPECT_EQ(Post(kProfile, "/claim", {{"value", "gift"}}, ada.session).status, 200);
    EXPECT_NE(Post(kProfile, "/post", {{"message", std::string(3 << 20, 'x')}}, ada.session).status, 200);

    for (const char* name : {"state/social.json", "state/profiles.json"}) {
        using std::filesystem::perms;
        EXPECT_EQ(std::filesystem::status(folder_ / name).permissions(),
                  perms::owner_read | perms::owner_write);
        const std::string stored = ReadFile(folder_ / name).value();
        EXPECT_EQ(stored.find(ada.token), std::string::npos);
        EXPECT_EQ(stored.find(ada.session), std::string::npos);
    }
}

TEST_F(Servers, OpponentsGetFasterAsThePlayerWins) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/opponents/index.json",
                                    R"([{"level":1,"playerId":"robot","samples":900,"file":"a.rec"}])"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/opponents/a.rec", Recording(1, 900)));
    EXPECT_EQ(Get(kRuns, "/target?level=2").status, 204);
    EXPECT_EQ(UploadDrive(1, 300, "not a recording").status, 400);
    EXPECT_EQ(UploadDrive(1, 300, Recording(2, 300)).status, 400);
    EXPECT_EQ(UploadDrive(1, 300, Recording(1, 300)).status, 200);

    const auto target = [&](const std::string& history) {
        return DecodeBase64(
            Get(kRuns, "/target?level=1&history=" + history).json["recording"].get<std::string>());
    };
    EXPECT_EQ(target(""), Recording(1, 900));
    EXPECT_EQ(target("LLLLWWWW"), Recording(1, 300));
    EXPECT_EQ(target("WWWWL"), Recording(1, 900));

    // A computer driver's recording also comes by itself, from the address in its drive.
    const std::string url = Get(kRuns, "/target?level=1").json["url"];
    EXPECT_EQ(url, "http://runs.localhost/recordings/a.rec");
    EXPECT_EQ(Get(kRuns, "/recordings/a.rec").body, Recording(1, 900));
    for (const char* elsewhere : {"/recordings/index.json", "/recordings/../opponents/a.rec", "/recordings/"})
        EXPECT_EQ(Get(kRuns, elsewhere).status, 404) << elsewhere;
}

TEST_F(Servers, ADamagedStateFileIsKeptAsideAndTheServiceGoesOn) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "state/social.json", "{\"accounts\": [1"));

    EXPECT_EQ(SignUp("Ada").id, "1001");
    EXPECT_EQ(ReadFile(folder_ / "state/social.json.damaged-1"), "{\"accounts\": [1");
}

TEST_F(Servers, ATextIsServedByItsKeyAndTheBannerSaysWhetherItHasAPicture) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/texts/news.txt", "Drive slowly."));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/texts/sub/inner.txt", "inner"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/server/secret.txt", "secret"));
    const Reply news = Get("content.localhost", "/texts/news");
    EXPECT_EQ(news.status, 200);
    EXPECT_EQ(news.body, "Drive slowly.");
    for (const char* path : {"/texts/", "/texts/missing", "/texts/news.txt", "/texts/sub/inner",
                             "/texts/../secret", "/texts/%2E%2E%2Fsecret", "/news"})
        EXPECT_EQ(Get("content.localhost", path).status, 404) << path;

    EXPECT_EQ(Get("ads.localhost", "/banner/available").json, Json({{"available", false}}));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "bundle/host/ads/break1.png", "picture"));
    Restart();
    EXPECT_EQ(Get("ads.localhost", "/banner/available").json, Json({{"available", true}}));
    EXPECT_EQ(Get("ads.localhost", "/test-banner/available").json, Json({{"available", false}}));
}

TEST_F(Servers, FaultsHitOnlyTheirEndpoint) {
    services_->SetFault(Fault::Fail, kSocial);
    EXPECT_EQ(Get(kSocial, "/accounts").status, 500);
    EXPECT_EQ(Get(kRuns, "/target?level=1").status, 204);
    services_->SetFault(Fault::CloseEarly, kSocial, "/acc");
    EXPECT_EQ(Get(kSocial, "/accounts").status, 0);
    services_->SetFault(Fault::Rubbish);
    EXPECT_TRUE(Get(kSocial, "/accounts").json.is_null());
    services_->ClearFaults();
    EXPECT_TRUE(Get(kSocial, "/accounts").json.contains("data"));
}

TEST_F(Servers, WithNoPortToBeHadTheyAreOffAndSayWhy) {
    std::vector<std::string> lines;
    const Subscription logging =
        AddLogSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        // No interface of this machine has that address, so nothing can listen there.
        const LocalServices off(Folders{folder_ / "bundle", folder_ / "state"}, "0.0.0.1");
        EXPECT_EQ(off.GetPort(), 0);
        EXPECT_FALSE(off.GetHostNames().empty());
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("The local servers are off"), std::string::npos);
}

TEST_F(Servers, SlowClientsCannotHoldTheWorkersNorTheQuitting) {
    {
        const SlowClients slow(port_, 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Stopwatch waited;
        httplib::Client client = Connect();
        client.set_read_timeout(std::chrono::seconds(15));
        EXPECT_EQ(Reply(client.Get("/accounts", Head(kSocial))).status, 200);
        EXPECT_LT(waited.GetElapsed(), TimeSpan::FromSeconds(0.5));
        // The slow ones are cut off by their deadline, two seconds after they began.
        while (slow.CountOpen() > 0 && waited.GetElapsed() < TimeSpan::FromSeconds(3))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(slow.CountOpen(), 0);
    }

    const SlowClients slow(port_, 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // On a busy machine a few may have been cut off for silence already; the rest hold all the workers.
    ASSERT_GE(slow.CountOpen(), 4);
    const Stopwatch quitting;
    services_.reset();
    EXPECT_LT(quitting.GetElapsed(), TimeSpan::FromSeconds(1));
}

TEST_F(Servers, ManySlowClientsDelayNoRequestAndEachIsCutOffByItsDeadline) {
    const struct {
        int clients;
        double longestWait;
    } cases[] = {{64, 0.5}, {200, 2.5}};
    for (const auto& c : cases) {
        const Stopwatch connected;
        const SlowClients slow(port_, c.clients);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Those that wait their turn behind the busy workers are cut off by the deadline of their accept.
        double longest = 0;
        for (int i = 0; i < 3; ++i) {
            const Stopwatch waited;
            httplib::Client client = Connect();
            client.set_read_timeout(std::chrono::seconds(15));
            EXPECT_EQ(Reply(client.Get("/accounts", Head(kSocial))).status, 200) << c.clients;
            longest = std::max(longest, waited.GetElapsed().GetTotalSeconds());
        }
        EXPECT_LT(longest, c.longestWait) << c.clients;
        while (slow.CountOpen() > 0 && connected.GetElapsed() < TimeSpan::FromSeconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_LT(connected.GetElapsed(), TimeSpan::FromSeconds(3)) << c.clients;
    }
}

TEST_F(Servers, StoppingDuringAStalledRequestTakesUnderASecond) {
    services_->RecordRequests();
    services_->SetFault(Fault::Stall);
    auto stalled = std::async(std::launch::async, [this] { return Get(kSocial, "/accounts").status; });
    while (services_->GetRequests(kSocial).empty()) std::this_thread::yield();

    const Stopwatch stopwatch;
    services_.reset();

    EXPECT_LT(stopwatch.GetElapsed(), TimeSpan::FromSeconds(1));
    EXPECT_NE(stalled.get(), 200);
}

}  // namespace
}  // namespace localservices
