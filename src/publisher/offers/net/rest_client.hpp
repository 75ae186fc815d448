#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/lifetime.hpp"
#include "publisher/offers/net/response_cache.hpp"

namespace offers {

inline constexpr int kStatusOk = 200;

/// A field of a request's path, with every reserved character escaped.
std::string EncodePathField(std::string_view field);

/// Sends GETs to one server, with its standing headers and through its response cache.
/// Destroying it drops its requests unanswered.
class RestClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    /// Says whether the body of a 200 reply is worth keeping.
    using Check = std::function<bool(const std::string& body)>;

    explicit RestClient(std::string baseUrl) : baseUrl_(std::move(baseUrl)), cache_(baseUrl_) {}

    void SetHeader(std::string name, std::string value);
    /// Switches the cache on. A reply no older than this stands in for a request, and one of any age for a
    /// server that cannot be reached.
    void SetCacheTimeout(TimeSpan timeout) { cacheTimeout_ = timeout; }

    std::string GetUrl(std::string_view path) const;
    /// The answer always comes on a later turn.
    void Get(std::string_view path, Completion completion, Check check = {});

    void CancelAllRequests() { requests_.Clear(); }
    void ClearCache() const { cache_.Clear(); }

private:
    HttpResponse PassThroughCache(const std::string& url, HttpResponse response, const Check& check) const;

    std::string baseUrl_;
    HttpFields headers_;
    ResponseCache cache_;
    std::optional<TimeSpan> cacheTimeout_;
    Lifetime requests_;
};

}  // namespace offers
