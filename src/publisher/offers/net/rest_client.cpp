/*
 * Answers GETs from disk when a fresh enough reply is kept there, and from the network otherwise.
 * Get looks up the full address, and a network answer passes through PassThroughCache, which keeps
 * good replies and falls back to a kept one of any age when the server is unreachable.
 */
#include "publisher/offers/net/rest_client.hpp"

#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"

namespace offers {

std::string EncodePathField(std::string_view field) {
    return UrlEncode(field, "-._");
}

void RestClient::SetHeader(std::string name, std::string value) {
    std::erase_if(headers_, [&](const auto& header) { return header.first == name; });
    headers_.emplace_back(std::move(name), std::move(value));
}

std::string RestClient::GetUrl(std::string_view path) const {
    // Drops one of two meeting slashes but adds none: "a/" with "/b" gives "a/b", while "a" with
    // "b" gives "ab".
    if (baseUrl_.ends_with('/') && path.starts_with('/')) path.remove_prefix(1);
    return baseUrl_ + std::string(path);
}

void RestClient::Get(std::string_view path, Completion completion, Check check) {
    const std::string url = GetUrl(path);
    auto cached = cacheTimeout_ ? cache_.Find(url) : std::nullopt;
    // A negative age would pass the upper test, so it is ruled out first and leads to a new
    // request.
    if (cached && cached->age >= TimeSpan::Zero() && cached->age <= *cacheTimeout_) {
        requests_ +=
            MainThread::Post([completion, response = std::move(cached->response)] { completion(response); });
        return;
    }
    requests_ += Host::Instance->GetHttp().Send(
        {.url = url, .headers = headers_}, [this, url, completion, check](HttpResponse response) {
            completion(PassThroughCache(url, std::move(response), check));
        });
}

HttpResponse RestClient::PassThroughCache(const std::string& url, HttpResponse response,
                                          const Check& check) const {
    if (!cacheTimeout_) return response;
    if (response.status == kStatusOk && (!check || check(response.body))) cache_.Store(url, response);
    if (response.error == HttpError::Unreachable) {
        if (auto stale = cache_.Find(url)) return std::move(stale->response);
    }
    return response;
}

}  // namespace offers
