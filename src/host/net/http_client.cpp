/*
 * Runs HTTP requests on one libcurl multi handle, driven from the main-thread queue. Send wraps a
 * request in a Transfer and keeps a Poll queued while transfers remain. Poll advances the sockets,
 * notes which transfers ended, then either lets a Transfer start its next redirect step or passes
 * it to Finish, which calls the completion. A Transfer sits in `transfers_` until Disconnect takes
 * it out, whether it was answered, cancelled or dropped with the client.
 */
#include "host/net/http_client.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "base/encoding.hpp"
#include "host/net/url.hpp"

namespace host {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr int kMostRedirects = 5;

using Clock = std::chrono::steady_clock;

bool IsLocalName(const Url& url) {
    return url.host.ends_with(".localhost") && url.port.empty();
}

// Ports compare as written: an address that spells out 443 and one that leaves it out count as
// different origins.
bool IsSameOrigin(const Url& one, const Url& other) {
    return one.scheme == other.scheme && one.host == other.host && one.port == other.port;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A line break inside a value would start a header of its own. The unsigned type lets UTF-8 bytes
// from 0x80 up pass.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7f; });
}

HttpError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::BadRequest;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return HttpError::Unreachable;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::TimedOut;
        case CURLE_WRITE_ERROR: return HttpError::TooLarge;
        default: return HttpError::Broken;
    }
}

// libcurl does not copy the lists it is given, so each must live until its easy handle is cleaned
// up.
class StringList {
public:
    StringList() = default;
    StringList(const StringList&) = delete;
    ~StringList() { curl_slist_free_all(list_); }

    void Add(const std::string& text) { list_ = curl_slist_append(list_, text.c_str()); }
    curl_slist* Get() const { return list_; }
    void Clear() { curl_slist_free_all(std::exchange(list_, nullptr)); }

private:
    curl_slist* list_ = nullptr;
};

}  // namespace

// One request through all its redirect steps. `easy` is the handle of the current step; an empty
// `result` means it is still running, a set one that Poll has to deal with it.
class HttpClient::Transfer final : public Connection {
public:
    Transfer(HttpClient& client, HttpRequest request, Completion completion)
        : client_(&client),
          request_(std::move(request)),
          completion_(std::move(completion)),
          deadline_(Clock::now() +
                    std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double, std::milli>(request_.timeout.GetTotalMilliseconds()))) {
        // A request that fails here only records its result, and the next Poll reports it like any
        // other failure.
        result = Check();
        if (!result) Start();
    }

    // Clearing `client_` first makes a second call do nothing. The erase drops the client's
    // reference, so the caller has to hold another one until this returns.
    void Disconnect() override {
        HttpClient* client = std::exchange(client_, nullptr);
        if (!client) return;
        EndHop(*client);
        std::erase_if(client->transfers_, [this](const auto& transfer) { return transfer.get() == this; });
        std::exchange(completion_, nullptr);
    }

    bool IsConnected() const override { return client_ != nullptr; }

    Completion TakeCompletion() { return std::move(completion_); }

    /// When the transfer that ended was told to go elsewhere, starts the next step and says so. What a step
    /// to another server may carry is decided here, since the library would pass on the headers.
    bool FollowRedirect() {
        long status = 0;
        if (!request_.followRedirects || result != CURLE_OK) return false;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const std::string next = GetText(CURLINFO_REDIRECT_URL);
        if (!IsRedirect(status) || next.empty()) return false;
        if (redirectsLeft_ == 0) {
            result = CURLE_TOO_MANY_REDIRECTS;
            return false;
        }
        const auto from = Url::Parse(request_.url);
        const auto to = Url::Parse(next);
        if (!to || !to->IsWeb()) {
            result = CURLE_UNSUPPORTED_PROTOCOL;
            return false;
        }
        const bool keepsMethod = status == 307 || status == 308;
        const bool sameOrigin = from && IsSameOrigin(*from, *to);
        // `result` stays CURLE_OK here, so the caller gets the 307 or 308 itself, with the target
        // in `redirectUrl`.
        if (keepsMethod && !sameOrigin && !request_.body.empty()) return false;

        --redirectsLeft_;
        if (!keepsMethod && request_.method != "GET" && request_.method != "HEAD") {
            request_.method = "GET";
            request_.body.clear();
            request_.contentType.clear();
        }
        if (!sameOrigin) {
            request_.headers.clear();
            request_.body.clear();
            request_.contentType.clear();
        }
        request_.url = next;
        EndHop(*client_);
        result = Check();
        if (!result) Start();
        // True can come with `result` set again, when Check or the deadline stopped the new step;
        // Poll then finishes it.
        return true;
    }

    // Reads from `easy`, so it has to run before Disconnect frees the handle.
    HttpResponse TakeResponse() {
        HttpResponse response{.error = Classify(*result)};
        if (response.error != HttpError::None) {
            response.errorText = response.error == HttpError::TooLarge ? "The reply is too large"
                                                                       : curl_easy_strerror(*result);
            return response;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(body_);
        response.finalUrl = GetText(CURLINFO_EFFECTIVE_URL);
        response.redirectUrl = GetText(CURLINFO_REDIRECT_URL);
        for (curl_header* header = nullptr;
             (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));) {
            response.headers[ToLower(header->name)] = header->value;
        }
        return response;
    }

    CURL* easy = nullptr;
    /// Set when it has ended.
    std::optional<CURLcode> result;

private:
    std::optional<CURLcode> Check() const {
        const auto url = Url::Parse(request_.url);
        if (!url || !url->IsWeb()) return CURLE_UNSUPPORTED_PROTOCOL;
        for (const auto& [name, value] : request_.headers) {
            if (HasControlCharacter(name) || HasControlCharacter(value)) return CURLE_URL_MALFORMAT;
        }
        // Otherwise the request, token and all, would go to whatever listens on port 80 of this machine.
        if (IsLocalName(*url) && std::ranges::count(client_->localHosts_, url->host) == 0)
            return CURLE_COULDNT_CONNECT;
        return std::nullopt;
    }

    void Start() {
        // One deadline spans all steps: with 30 s allowed and 12 s spent, the next step gets 18000
        // ms. A 0 must not reach libcurl, which takes it as no limit at all.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0) {
            result = CURLE_OPERATION_TIMEDOUT;
            return;
        }
        const bool local = IsLocalName(*Url::Parse(request_.url));
        for (const auto& [name, value] : request_.headers) headers_.Add(fmt::format("{}: {}", name, value));
        if (!request_.contentType.empty()) headers_.Add("Content-Type: " + request_.contentType);
        // The empty value keeps libcurl from sending `Expect: 100-continue` with a larger body and
        // pausing for the reply.
        headers_.Add("Expect:");
        // Added per step and not to `request_.headers`, so that a redirect away from a local
        // server leaves it behind.
        if (const auto& [name, value] = client_->localSecret_; local && !name.empty())
            headers_.Add(fmt::format("{}: {}", name, value));
        // With port 54321, a connection meant for port 80 of the name goes to 54321 on the
        // loopback address, while the URL and Host header keep the name.
        for (const std::string& name : client_->localHosts_)
            routes_.Add(fmt::format("{}:80:127.0.0.1:{}", name, client_->localPort_));

        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.Get());
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, routes_.Get());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // cancelling does not wait for a name look-up
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(request_.connectTimeout.GetTotalMilliseconds()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // An empty proxy overrides one set in the environment, which would otherwise be sent the
        // request for a local server.
        if (local) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (request_.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            // libcurl keeps only the pointer, so `request_.body` must stay unchanged while the
            // step runs. The explicit size lets the body hold zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
            if (request_.method != "POST")
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        }
        curl_multi_add_handle(client_->multi_, easy);
    }

    // The handle leaves the multi handle before its cleanup, and the lists are freed after it. An
    // emptied `body_` keeps a redirect's page out of the final reply.
    void EndHop(HttpClient& client) {
        if (easy) {
            curl_multi_remove_handle(client.multi_, easy);
            curl_easy_cleanup(std::exchange(easy, nullptr));
        }
        headers_.Clear();
        routes_.Clear();
        body_.clear();
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, Transfer* self) {
        // Taking fewer bytes than offered makes libcurl abort with CURLE_WRITE_ERROR, which
        // Classify turns into TooLarge. A reply of exactly `replyLimit` bytes still passes.
        if (self->body_.size() + count > self->request_.replyLimit) return 0;
        self->body_.append(bytes, count);
        return count;
    }

    std::string GetText(CURLINFO what) const {
        const char* text = nullptr;
        curl_easy_getinfo(easy, what, &text);
        return text ? text : "";
    }

    HttpClient* client_;
    HttpRequest request_;
    Completion completion_;
    StringList headers_;
    StringList routes_;
    std::string body_;
    Clock::time_point deadline_;
    int redirectsLeft_ = kMostRedirects;
};

std::string EncodeForm(const HttpFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", UrlEncode(name), UrlEncode(value));
    return text;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields) {
    return {.url = std::move(url),
            .method = "POST",
            .contentType = "application/x-www-form-urlencoded",
            .body = EncodeForm(fields)};
}

std::string HttpResponse::GetHeader(std::string_view name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

HttpClient::HttpClient() = default;

// Each Disconnect removes its transfer from the list, which ends the loop; the temporary
// shared_ptr keeps the object alive meanwhile. The multi handle goes last, once no easy handle is
// attached.
HttpClient::~HttpClient() {
    while (!transfers_.empty()) std::shared_ptr(transfers_.back())->Disconnect();
    if (multi_) curl_multi_cleanup(multi_);
}

// Port 0 removes the mapping, names and header alike. Steps already started keep the routes they
// were given.
void HttpClient::MapLocalHosts(std::vector<std::string> names, int port,
                               std::pair<std::string, std::string> secretHeader) {
    localHosts_ = port == 0 ? std::vector<std::string>() : std::move(names);
    localPort_ = port;
    localSecret_ = port == 0 ? std::pair<std::string, std::string>() : std::move(secretHeader);
}

std::string HttpClient::ResolveLocalUrl(const std::string& url) const {
    const auto parts = Url::Parse(url);
    if (!parts || !IsLocalName(*parts) || localPort_ == 0) return url;
    return fmt::format("http://{}:{}{}{}{}", parts->host, localPort_, parts->path,
                       parts->query.empty() ? "" : "?", parts->query);
}

Subscription HttpClient::Send(HttpRequest request, Completion completion) {
    if (!multi_) {
        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    const auto transfer = std::make_shared<Transfer>(*this, std::move(request), std::move(completion));
    transfers_.push_back(transfer);
    if (!polling_.IsConnected()) polling_ = MainThread::Post([this] { Poll(); });
    return Subscription(transfer);
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    const TaskSource<HttpResponse> answered;
    // Both callbacks refer to `answered`, so these handles are declared after it and go first. On
    // cancellation the await throws, and leaving the coroutine drops `sending`, which cancels the
    // request.
    const Subscription sending = Send(
        std::move(request), [&answered](HttpResponse response) { answered.SetResult(std::move(response)); });
    const Subscription cancellation = token.OnCancelled([&answered] { answered.SetCancelled(); });
    const Task<HttpResponse> answer = answered.GetTask();
    co_return co_await answer;
}

void HttpClient::Poll() {
    // The chain of posts ends here once nothing is pending; Send starts it again.
    if (transfers_.empty()) return;
    polling_ = MainThread::Post([this] { Poll(); });

    int left = 0;
    curl_multi_perform(multi_, &left);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        for (const auto& transfer : transfers_) {
            // Copied at once, since the message does not outlive the removal of its handle; the
            // transfers are dealt with afterwards.
            if (transfer->easy == message->easy_handle) transfer->result = message->data.result;
        }
    }
    // A copy, because completions send and cancel requests.
    for (const auto& transfer : std::vector(transfers_)) {
        // A completion earlier in this round may have cancelled this transfer.
        if (!transfer->IsConnected() || !transfer->result) continue;
        if (transfer->FollowRedirect() && !transfer->result) continue;
        Finish(transfer);
    }
}

void HttpClient::Finish(const std::shared_ptr<Transfer>& transfer) {
    HttpResponse response = transfer->TakeResponse();
    // A machine that refuses the connection was reached: one server being down is not the network.
    long osError = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_OS_ERRNO, &osError);
    const bool refused = transfer->result == CURLE_COULDNT_CONNECT && osError == ECONNREFUSED;
    // A bad request says nothing about the network, so the last state stays. A timeout counts as
    // reachable, a failed name look-up does not.
    const bool reachable = response.error == HttpError::BadRequest
                               ? reachable_
                               : response.error != HttpError::Unreachable || refused;
    // The completion is moved out and the transfer disconnected before the call, so the pending
    // count no longer includes it and dropping the handle inside the completion does nothing.
    const Completion completion = transfer->TakeCompletion();
    transfer->Disconnect();
    completion(std::move(response));
    if (std::exchange(reachable_, reachable) != reachable) ReachabilityChanged.Raise(reachable);
}

}  // namespace host
