/*
 * Splits an address into a base that picks the client and a path asked of it, sends the GET and
 * boils the answer down to a success flag for the observer. First sends and retries meet in
 * GetBaseUrl, and an answer goes through OnResponse to Report. The outstanding flag is set before
 * sending and cleared in Report or Detach. A decoded request has no observer and no factory, so
 * both must be set before it is retried.
 */
#include "publisher/offers/net/fire_and_forget_http.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "host/net/url.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

constexpr int kFirstServerError = 500;
constexpr int kLastServerError = 599;

/// Where the path of an absolute address starts, or the end when it has none.
std::size_t FindPathStart(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return 0;
    const std::size_t start = url.find_first_of("/?#", schemeEnd + 3);
    return start == std::string::npos ? url.size() : start;
}

}  // namespace

std::unique_ptr<FireAndForgetHTTP> FireAndForgetHTTP::Create(ClientFactory* clientFactory,
                                                             FireAndForgetObserver* observer) {
    if (!clientFactory || !observer) {
        LogWarning("[Rivave] Paramaters invalid when trying to create FireAndForgetHTTP");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<FireAndForgetHTTP> request(new FireAndForgetHTTP());
    request->clientFactory_ = clientFactory;
    request->observer_ = observer;
    return request;
}

std::unique_ptr<FireAndForgetHTTP> FireAndForgetHTTP::Decode(const Json& record) {
    const auto base = FindString(record, "urlBase");
    const auto path = FindString(record, "urlPath");
    if (!base || !path) return nullptr;
    std::unique_ptr<FireAndForgetHTTP> request(new FireAndForgetHTTP());
    request->urlBase_ = *base;
    request->urlPath_ = *path;
    request->retryCount_ = ReadInteger(record, "retryCount").value_or(0);
    return request;
}

Json FireAndForgetHTTP::Encode() const {
    return {{"urlBase", urlBase_}, {"urlPath", urlPath_}, {"retryCount", retryCount_}};
}

void FireAndForgetHTTP::GetUrl(const std::string& url, const HttpFields& params) {
    // Cut at the last slash of the path, so that a name that also occurs in the host stays whole there.
    const std::size_t pathStart = FindPathStart(url);
    // With the path /v1/ping and a field id=7, the base ends in /v1/ and the path becomes
    // /ping?id=7. In an address without a path the last slash is the scheme's, which lies before
    // pathStart, so the whole address is the base and the path is a lone slash.
    const std::size_t lastSlash = url.rfind('/');
    const bool hasSlash = lastSlash != std::string::npos && lastSlash >= pathStart && pathStart < url.size();
    const std::string base = hasSlash ? url.substr(0, lastSlash + 1) : url;
    const std::string component = hasSlash ? url.substr(lastSlash + 1) : std::string();
    const std::string path = params.empty() ? "/" + component : "/" + component + "?" + EncodeForm(params);
    urlBase_ = base;
    urlPath_ = path;
    GetBaseUrl(base, path);
}

void FireAndForgetHTTP::GetBaseUrl(const std::string& urlBase, const std::string& urlPath) {
    requestOutstanding_ = true;
    if (!clientFactory_) {
        LogWarning("[Rivave] ERROR: No HTTP client could be made for a fire-and-forget request");
        return Report(false, 0, std::nullopt, urlPath);
    }
    RestClient& client = clientFactory_->GetClientForBaseUrl(urlBase);
    const std::string url = client.GetUrl(urlPath);
    // Drops the callback of an earlier GET, so that its answer cannot be taken for the answer to
    // this one.
    lifetime_.Clear();
    client.Get(urlPath,
               lifetime_.Guard([this, url](const HttpResponse& response) { OnResponse(response, url); }));
}

void FireAndForgetHTTP::RetryGet() {
    if (requestOutstanding_) return;
    // Raised before sending, so that the observer finds this attempt counted when it ends. At the
    // largest value it stays, as one more would overflow.
    if (retryCount_ < std::numeric_limits<std::int32_t>::max()) ++retryCount_;
    GetBaseUrl(urlBase_, urlPath_);
}

void FireAndForgetHTTP::Detach() {
    lifetime_.Clear();
    // The dropped GET will not reach Report, and a flag left set would make RetryGet do nothing
    // for the next owner.
    requestOutstanding_ = false;
    observer_ = nullptr;
    clientFactory_ = nullptr;
}

void FireAndForgetHTTP::OnResponse(const HttpResponse& response, const std::string& url) {
    if (response.error != HttpError::None || response.status == 0) return Report(false, 0, std::nullopt, url);
    // A 404 is delivered, while a 503 is not and leaves the report to be retried.
    const bool delivered = response.status < kFirstServerError || response.status > kLastServerError;
    Report(delivered, response.status, response.body, url);
}

void FireAndForgetHTTP::Report(bool success, int status, const std::optional<std::string>& body,
                               const std::string& url) {
    // Cleared first, so that the observer can call RetryGet from inside its callback.
    requestOutstanding_ = false;
    if (observer_) observer_->FireAndForgetFinished(*this, success, status, body, url);
}

}  // namespace offers
