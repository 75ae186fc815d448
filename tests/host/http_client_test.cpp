#include "host/net/http_client.hpp"

#include <fmt/format.h>

#include "base/calendar.hpp"
#include "support/host/host_fixture.hpp"

namespace host {
namespace {

using localservices::Fault;

constexpr const char* kAccounts = "http://social.localhost/accounts";

class Http : public support::HostFixture {
protected:
    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = host->GetHttp().SendAsync(std::move(request));
        EXPECT_FALSE(task.IsCompleted());
        return WaitUntil([&] { return task.IsCompleted(); }) ? task.GetResult() : HttpResponse{.status = -1};
    }
};

TEST_F(Http, AFormReachesALocalServiceByItsFixedName) {
    const HttpResponse response = Fetch(HttpRequest::PostForm(kAccounts, {{"name", "A&B = é+"}}));

    EXPECT_EQ(response.body, R"({"id":"1001","name":"A&B = é+"})");
    EXPECT_EQ(response.GetHeader("content-type"), "application/json");
}

TEST_F(Http, EachWayOfGoingWrongIsToldApart) {
    const struct {
        Fault fault;
        HttpRequest request;
        HttpError error;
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
        EXPECT_EQ(response.errorText.find("secret"), std::string::npos);
    }
    EXPECT_FALSE(host->GetHttp().IsReachable());
}

TEST_F(Http, AServerThatRefusesTheConnectionIsNotTheNetworkGoingDown) {
    EXPECT_EQ(Fetch({"http://nobody.localhost/"}).error, HttpError::Unreachable);
    EXPECT_FALSE(host->GetHttp().IsReachable());

    std::vector<bool> changes;
    const Subscription watching =
        host->GetHttp().ReachabilityChanged.Subscribe([&](bool up) { changes.push_back(up); });
    const std::string refusing = fmt::format("http://127.0.0.1:{}/report", FindClosedPort());
    // Still unreachable for the caller, so that a stored reply may answer, but a machine did answer.
    EXPECT_EQ(Fetch({refusing}).error, HttpError::Unreachable);
    EXPECT_TRUE(host->GetHttp().IsReachable());
    Fetch({kAccounts});
    Fetch({refusing});
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(Http, CancellingAndQuittingNeverWaitForAStalledServer) {
    servers->SetFault(Fault::Stall);
    CancellationSource source;
    bool answered = false;
    const Task<HttpResponse> cancelled = host->GetHttp().SendAsync({kAccounts}, source.GetToken());
    const Subscription dropped =
        host->GetHttp().Send({kAccounts}, [&](const HttpResponse&) { answered = true; });
    ASSERT_TRUE(WaitUntil([&] { return servers->GetRequests("social.localhost").size() == 2; }));

    source.Cancel();
    Step();
    EXPECT_THROW(cancelled.GetResult(), OperationCancelled);

    const Stopwatch quitting;
    RestartHost();
    EXPECT_LT(quitting.GetElapsed(), TimeSpan::FromSeconds(1));
    Step();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace host
