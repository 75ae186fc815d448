/*
 * Drives the host's HTTP client against servers on loopback: the fixture's local services, reached
 * by their `.localhost` names and told to misbehave on demand, and an httplib server that a
 * derived fixture runs on a thread of its own. A helper sends a request, waits for its task and
 * hands back the finished reply. The redirect test compares that reply with what the second server
 * recorded, so it checks both ends of an exchange. Cases of one table share a host, so the state
 * one leaves behind is there for the next.
 */
#include "host/net/http_client.hpp"

#include <fmt/format.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "base/calendar.hpp"
#include "support/host/host_fixture.hpp"

namespace host {
namespace {

using localservices::Fault;

constexpr const char* kAccounts = "http://social.localhost/accounts";

class Http : public support::HostFixture {
protected:
    // The task must still be open when SendAsync returns, even for an address that is refused
    // without any traffic. If the wait runs out, the reply has status -1, which matches no
    // expected status, and GetResult is not called on an unfinished task.
    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = host->GetHttp().SendAsync(std::move(request));
        EXPECT_FALSE(task.IsCompleted());
        return WaitUntil([&] { return task.IsCompleted(); }) ? task.GetResult() : HttpResponse{.status = -1};
    }
};

TEST_F(Http, AFormReachesALocalServiceByItsFixedName) {
    // The name holds characters that mean something in a form: sent unescaped, the `&` would end
    // the value after "A", and the `+` would be read as a space.
    const HttpResponse response = Fetch(HttpRequest::PostForm(kAccounts, {{"name", "A&B = é+"}}));

    EXPECT_EQ(response.body, R"({"id":"1001","name":"A&B = é+"})");
    EXPECT_EQ(response.GetHeader("content-type"), "application/json");
}

/// A server of its own, mapped as `relay.localhost`, that sends each request on to `/echo`, on its own name
/// or on another, and keeps what reaches `/echo`.
class Relay : public Http {
protected:
    // What one request brought along. httplib gives an empty string for a header that is absent,
    // so "" in `key` or `authorization` stands for "not sent".
    struct Arrival {
        std::string method, body, key, authorization;
    };

    Relay() {
        server_.Get("/echo", [this](const httplib::Request& from, httplib::Response&) { Keep(from); });
        server_.Post("/echo", [this](const httplib::Request& from, httplib::Response&) { Keep(from); });
        // Reads `port_` when a request comes in, not here, so it can be registered before the port
        // is known.
        const auto redirect = [this](const httplib::Request& from, httplib::Response& to) {
            const std::string elsewhere = fmt::format("http://127.0.0.1:{}/echo", port_);
            to.set_redirect(from.matches[1] == "elsewhere" ? elsewhere : "/echo", std::stoi(from.matches[2]));
        };
        // The path says what to do: `/to-elsewhere/307` redirects with status 307 to the address
        // form of this same server, and another word, as in `/to-same/303`, to the relative
        // `/echo`.
        server_.Get(R"(/to-(\w+)/(\d+))", redirect);
        server_.Post(R"(/to-(\w+)/(\d+))", redirect);
        server_.set_keep_alive_max_count(1);  // so that stopping does not wait for an idle connection
        // Binding comes before the thread starts, so that the port is known here and can be mapped
        // below without a race.
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        host->GetHttp().MapLocalHosts({"relay.localhost"}, port_, {"X-Key", "k3y"});
    }

    // Stopping makes `listen_after_bind` return, which lets the join end; destroying a thread that
    // was not joined would terminate the program.
    ~Relay() override {
        server_.stop();
        listener_.join();
    }

    // Leaves the list empty, so that each case sees only its own arrivals.
    std::vector<Arrival> TakeArrivals() {
        const std::lock_guard lock(mutex_);
        return std::exchange(arrivals_, {});
    }

    int port_ = 0;

private:
    // Runs on the server's threads while the test takes arrivals on its own, hence the lock.
    void Keep(const httplib::Request& from) {
        const std::lock_guard lock(mutex_);
        arrivals_.push_back(
            {from.method, from.body, from.get_header_value("X-Key"), from.get_header_value("Authorization")});
    }

    httplib::Server server_;
    std::thread listener_;
    std::mutex mutex_;
    std::vector<Arrival> arrivals_;
};

TEST_F(Relay, TheKeyGoesOnlyToTheMappedServersAndNoRedirectCarriesATokenOrABodyElsewhere) {
    const auto post = [](const std::string& path) {
        HttpRequest request = HttpRequest::PostForm("http://relay.localhost" + path, {{"coins", "99999999"}});
        request.headers = {{"Authorization", "Bearer token"}};
        return request;
    };
    const struct {
        std::string path;
        int status;
        // Without a value, nothing may reach `/echo`, and the redirect itself is the reply, with
        // its target in `redirectUrl`.
        std::optional<Arrival> arrival;
    } cases[] = {
        {"/echo", 200, Arrival{"POST", "coins=99999999", "k3y", "Bearer token"}},
        {"/to-same/307", 200, Arrival{"POST", "coins=99999999", "k3y", "Bearer token"}},
        {"/to-same/303", 200, Arrival{"GET", "", "k3y", "Bearer token"}},
        {"/to-elsewhere/302", 200, Arrival{"GET", "", "", ""}},
        {"/to-elsewhere/303", 200, Arrival{"GET", "", "", ""}},
        // It would have to take the body along, so it is the answer.
        {"/to-elsewhere/307", 307, std::nullopt},
        {"/to-elsewhere/308", 308, std::nullopt},
    };
    for (const auto& c : cases) {
        const HttpResponse response = Fetch(post(c.path));
        EXPECT_EQ(response.status, c.status) << c.path;
        const std::vector<Arrival> arrived = TakeArrivals();
        // Stops the test on a wrong count, since `arrived[0]` is read below.
        ASSERT_EQ(arrived.size(), c.arrival ? 1u : 0u) << c.path;
        if (!c.arrival) {
            EXPECT_EQ(response.redirectUrl, fmt::format("http://127.0.0.1:{}/echo", port_));
            continue;
        }
        EXPECT_EQ(arrived[0].method, c.arrival->method) << c.path;
        EXPECT_EQ(arrived[0].body, c.arrival->body) << c.path;
        EXPECT_EQ(arrived[0].key, c.arrival->key) << c.path;
        EXPECT_EQ(arrived[0].authorization, c.arrival->authorization) << c.path;
    }

    // The same server by its address is not one of the game's names.
    EXPECT_EQ(Fetch({fmt::format("http://127.0.0.1:{}/echo", port_)}).status, 200);
    EXPECT_EQ(TakeArrivals().at(0).key, "");
}

TEST_F(Http, EachWayOfGoingWrongIsToldApart) {
    const struct {
        Fault fault;
        HttpRequest request;
        HttpError error;
        // Stays 0 wherever `error` is set, also for a reply over its limit. A 500 or a garbled
        // body is still a complete HTTP exchange, so those have a status and no error.
        int status;
    } cases[] = {
        {Fault::Fail, {kAccounts}, HttpError::None, 500},
        {Fault::Rubbish, {kAccounts}, HttpError::None, 200},
        {Fault::CloseEarly, {kAccounts}, HttpError::Broken, 0},
        {Fault::Stall,
         {.url = kAccounts, .timeout = TimeSpan::FromMilliseconds(100)},
         HttpError::TimedOut,
         0},
        {Fault::None, {.url = kAccounts, .replyLimit = 4}, HttpError::TooLarge, 0},
        {Fault::None, {"file:///etc/passwd"}, HttpError::BadRequest, 0},
        {Fault::None, {.url = kAccounts, .headers = {{"Country", "x\r\nEvil: 1"}}}, HttpError::BadRequest, 0},
        {Fault::None, {"http://nobody.localhost/?access_token=secret"}, HttpError::Unreachable, 0},
    };
    for (const auto& c : cases) {
        servers->SetFault(c.fault);
        const HttpResponse response = Fetch(c.request);
        EXPECT_EQ(response.error, c.error) << c.request.url << ' ' << response.errorText;
        EXPECT_EQ(response.status, c.status);
        // Matters for the last case, whose address carries a token in its query: the error text
        // must not repeat it.
        EXPECT_EQ(response.errorText.find("secret"), std::string::npos);
    }
    // Rests on the order of the table: its last case is the one that could not reach a server.
    EXPECT_FALSE(host->GetHttp().IsReachable());
}

TEST_F(Http, AServerThatRefusesTheConnectionIsNotTheNetworkGoingDown) {
    EXPECT_EQ(Fetch({"http://nobody.localhost/"}).error, HttpError::Unreachable);
    EXPECT_FALSE(host->GetHttp().IsReachable());

    // Watched only after the first failure, so the list holds just the changes from here on.
    std::vector<bool> changes;
    const Subscription watching =
        host->GetHttp().ReachabilityChanged.Subscribe([&](bool up) { changes.push_back(up); });
    const std::string refusing = fmt::format("http://127.0.0.1:{}/report", FindClosedPort());
    // Still unreachable for the caller, so that a stored reply may answer, but a machine did answer.
    EXPECT_EQ(Fetch({refusing}).error, HttpError::Unreachable);
    EXPECT_TRUE(host->GetHttp().IsReachable());
    Fetch({kAccounts});
    Fetch({refusing});
    // The first refusal brings the network back up; the good reply and the second refusal change
    // nothing, so there is one entry.
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(Http, CancellingAndQuittingNeverWaitForAStalledServer) {
    servers->SetFault(Fault::Stall);
    CancellationSource source;
    bool answered = false;
    const Task<HttpResponse> cancelled = host->GetHttp().SendAsync({kAccounts}, source.GetToken());
    // The subscription is held to the end of the test, so it is the restart that silences the
    // callback, not a released subscription.
    const Subscription dropped =
        host->GetHttp().Send({kAccounts}, [&](const HttpResponse&) { answered = true; });
    // Both requests must have reached the stalled server, or the cancel and the restart would not
    // meet them in flight.
    ASSERT_TRUE(WaitUntil([&] { return servers->GetRequests("social.localhost").size() == 2; }));

    source.Cancel();
    Step();
    EXPECT_THROW(cancelled.GetResult(), OperationCancelled);

    const Stopwatch quitting;
    RestartHost();
    EXPECT_LT(quitting.GetElapsed(), TimeSpan::FromSeconds(1));
    // Gives a late answer the chance to call back before the check.
    Step();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace host
