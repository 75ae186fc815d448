#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "base/lifetime.hpp"
#include "host/net/http_client.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

class ClientFactory;
class FireAndForgetHTTP;

/// Told how each GET of a fire-and-forget request ended.
class FireAndForgetObserver {
public:
    /// `body` is nothing without an answer; `url` is the address that was asked for.
    virtual void FireAndForgetFinished(FireAndForgetHTTP& request, bool success, int status,
                                       const std::optional<std::string>& body, const std::string& url) = 0;

protected:
    ~FireAndForgetObserver() = default;
};

/// One report that must reach its server in the end: it keeps where it goes and how often it has been
/// retried, and can be written to a store and read back. Any answer below 500 counts as delivered.
///
/// The observer and the factory are not owned and not stored; whoever holds the request must clear them
/// before either goes. Destroying the request drops its GET unanswered.
class FireAndForgetHTTP {
public:
    /// Nothing, and a log line, unless both are given.
    static std::unique_ptr<FireAndForgetHTTP> Create(ClientFactory* clientFactory,
                                                     FireAndForgetObserver* observer);
    /// Nothing unless the record holds a base and a path as texts.
    static std::unique_ptr<FireAndForgetHTTP> Decode(const Json& record);
    Json Encode() const;

    /// Sends a GET of the address, with the fields as its query; the address itself carries none.
    void GetUrl(const std::string& url, const HttpFields& params = {});
    void GetBaseUrl(const std::string& urlBase, const std::string& urlPath);
    /// Sends the kept GET once more, with the retry count raised; nothing while one is on its way.
    void RetryGet();

    bool IsRequestOutstanding() const { return requestOutstanding_; }
    FireAndForgetObserver* GetObserver() const { return observer_; }
    void SetObserver(FireAndForgetObserver* observer) { observer_ = observer; }
    std::int32_t GetRetryCount() const { return retryCount_; }
    void SetRetryCount(std::int32_t count) { retryCount_ = count; }
    const std::string& GetUrlBase() const { return urlBase_; }
    const std::string& GetUrlPath() const { return urlPath_; }
    ClientFactory* GetClientFactory() const { return clientFactory_; }
    void SetClientFactory(ClientFactory* clientFactory) { clientFactory_ = clientFactory; }

    /// Forgets the GET on its way, the observer and the factory, so that another owner can retry it.
    void Detach();

private:
    FireAndForgetHTTP() = default;
    void OnResponse(const HttpResponse& response, const std::string& url);
    void Report(bool success, int status, const std::optional<std::string>& body, const std::string& url);

    bool requestOutstanding_ = false;
    FireAndForgetObserver* observer_ = nullptr;
    std::int32_t retryCount_ = 0;
    std::string urlBase_;
    std::string urlPath_;
    ClientFactory* clientFactory_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace offers
