#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/strings.hpp"
#include "base/task.hpp"
#include "host/prelude.hpp"

namespace host {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// `a=1&b=2`, percent-encoded.
std::string EncodeForm(const HttpFields& fields);

struct HttpRequest {
    /// Only http and https are sent, also after a redirect. A redirect to another scheme, host or port
    /// carries neither the headers nor the body; one that would have to carry the body (307, 308) is not
    /// followed.
    std::string url;
    std::string method = "GET";
    /// A name or value with a control character fails the request.
    HttpFields headers;
    /// Any body goes as it is, so a multipart form names its boundary here.
    std::string contentType;
    std::string body;
    TimeSpan timeout = TimeSpan::FromSeconds(30);
    TimeSpan connectTimeout = TimeSpan::FromSeconds(5);
    std::size_t replyLimit = std::size_t{8} << 20;
    bool followRedirects = true;

    static HttpRequest PostForm(std::string url, const HttpFields& fields);
};

enum class HttpError { None, BadRequest, Unreachable, TimedOut, TooLarge, Broken };

struct HttpResponse {
    /// Whether an answer came at all; any status counts as one.
    HttpError error = HttpError::None;
    /// Holds no part of the address.
    std::string errorText;
    /// 0 without an answer.
    int status = 0;
    /// By lower-case name.
    SortedStringMap<std::string> headers;
    std::string body;
    /// Where the answer came from, after redirects.
    std::string finalUrl;
    /// Where a redirect that was not followed leads.
    std::string redirectUrl;

    bool IsSuccess() const { return status >= 200 && status < 300; }
    std::string GetHeader(std::string_view name) const;
};

/// Sends requests without ever making a frame wait. Answers come from the main-thread queue, after the call
/// has returned. Certificates are checked. Destroying the client drops every request unanswered.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    HttpClient();
    ~HttpClient();

    /// The servers inside this process, which have fixed names under `.localhost` but a new port at each
    /// start, and the header that lets the game in, which goes to them and nowhere else. Any other name under
    /// `.localhost` without a port is unreachable.
    void MapLocalHosts(std::vector<std::string> names, int port,
                       std::pair<std::string, std::string> secretHeader);
    /// The address with the live port filled in, for handing to another program.
    std::string ResolveLocalUrl(const std::string& url) const;

    /// Dropping the handle cancels the request.
    Subscription Send(HttpRequest request, Completion completion);
    /// Throws only `OperationCancelled`.
    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});

    /// Whether the last request that ended got through to a server, or to a machine that refused it.
    bool IsReachable() const { return reachable_; }
    Event<bool> ReachabilityChanged;

    /// The requests that have not been answered yet.
    int GetPendingCount() const { return static_cast<int>(transfers_.size()); }

private:
    class Transfer;

    void Poll();
    void Finish(const std::shared_ptr<Transfer>& transfer);

    void* multi_ = nullptr;  // made on first use
    std::vector<std::shared_ptr<Transfer>> transfers_;
    std::vector<std::string> localHosts_;
    int localPort_ = 0;
    std::pair<std::string, std::string> localSecret_;
    bool reachable_ = true;
    Subscription polling_;
};

}  // namespace host
