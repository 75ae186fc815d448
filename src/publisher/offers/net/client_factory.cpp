#include "publisher/offers/net/client_factory.hpp"

#include <nlohmann/json.hpp>

#include "base/encoding.hpp"
#include "host/net/url.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/user_utils.hpp"

namespace offers {
namespace {

constexpr const char* kUserIdKey = "ClientFactory_UserID";

// What an address may hold as it stands: the unreserved and the reserved characters. Everything else, the
// percent sign among them, is escaped.
constexpr std::string_view kUrlCharacters = "-._~:/?#[]@!$&'()*+,;=";

std::string EscapeForUrl(std::string_view text) {
    return UrlEncode(text, kUrlCharacters);
}

}  // namespace

ClientFactory::ClientFactory(std::string baseUrl, std::shared_ptr<DataStore> store)
    : baseUrl_(std::move(baseUrl)),
      store_(std::move(store)),
      userId_(FindString(store_->GetDictionary(), kUserIdKey).value_or("")) {
    if (!userId_.empty()) return;
    userId_ = UserUtils::GenerateUniqueId();
    store_->GetDictionary()[kUserIdKey] = userId_;
    store_->WriteToFile();
}

std::string ClientFactory::GetUnameForDevice() const {
    return DeviceUtils::GetUnameForDevice();
}

RestClient& ClientFactory::GetClientForBaseUrl(const std::string& baseUrl) {
    const auto [entry, isNew] = clients_.try_emplace(baseUrl, baseUrl);
    if (isNew) {
        SetCommonAttributesForClient(entry->second);
        SetCommonCachePolicyForClient(entry->second);
    }
    return entry->second;
}

std::string ClientFactory::GetRelativePathForUrl(const std::string& url) {
    const auto parts = Url::Parse(url);
    // Without a scheme the text is a path already.
    const std::string path = parts ? UrlDecode(parts->path) : url.substr(0, url.find('?'));
    const std::string query =
        parts ? parts->query : (url.find('?') == std::string::npos ? "" : url.substr(url.find('?') + 1));
    const std::string escapedQuery = EscapeForUrl(query);
    return escapedQuery.empty() ? EscapeForUrl(path) : EscapeForUrl(path) + "?" + escapedQuery;
}

std::string ClientFactory::GetDomainForUrl(const std::string& url) const {
    return GetDomainForUrl(url, GetRelativePathForUrl(url));
}

std::string ClientFactory::GetDomainForUrl(const std::string& url, const std::string& relativePath) const {
    if (relativePath == url) return baseUrl_;
    const auto parts = Url::Parse(url);
    if (!parts) return baseUrl_;
    // Only the path may be cut: a match inside the host would leave an address of another server.
    const std::size_t schemeEnd = url.find("://");
    const std::size_t pathStart =
        schemeEnd == std::string::npos ? 0 : url.find_first_of("/?#", schemeEnd + 3);
    const std::size_t found = relativePath.empty() ? std::string::npos : url.rfind(relativePath);
    if (found != std::string::npos && pathStart != std::string::npos && found >= pathStart)
        return std::string(url).erase(found, relativePath.size());
    // The path was escaped on its way, so it is not found as it stands: the server is all that is left.
    return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port);
}

RestClient& ClientFactory::GetClientForUrl(const std::string& url) {
    return GetClientForUrl(url, GetRelativePathForUrl(url));
}

RestClient& ClientFactory::GetClientForUrl(const std::string& url, const std::string& relativePath) {
    return GetClientForBaseUrl(GetDomainForUrl(url, relativePath));
}

void ClientFactory::RequestForUrl(const std::string& url, RestClient::Completion completion) {
    const std::string path = GetRelativePathForUrl(url);
    GetClientForUrl(url, path).Get(path, std::move(completion));
}

void ClientFactory::CancelAllOutstandingRequests() {
    for (auto& [baseUrl, client] : clients_) client.CancelAllRequests();
}

void ClientFactory::ClearAllClientCaches() {
    for (const auto& [baseUrl, client] : clients_) client.ClearCache();
}

}  // namespace offers
