/*
 * Keeps replies on disk, in one folder for each base address and one file for each full address,
 * both named by hashes. Store writes an entry and Find rebuilds a response from it. Find reports
 * the age and leaves it to the caller whether the entry is still fresh.
 */
#include "publisher/offers/net/response_cache.hpp"

#include <fmt/format.h>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/parse.hpp"
#include "publisher/offers/net/rest_client.hpp"

// An entry is one line with the time in ticks and the content type, and then the body.
namespace offers {

ResponseCache::ResponseCache(const std::string& baseUrl)
    : folder_(DataFolder::Get() / "cache" / "responses" / ToHex(Sha1(baseUrl))) {}

std::optional<ResponseCache::Entry> ResponseCache::Find(const std::string& url) const {
    const std::string bytes = ReadFile(folder_ / ToHex(Sha256(url))).value_or("");
    const std::size_t blank = bytes.find(' ');
    // A missing file reads as empty text, and a search from npos finds nothing, so the one check
    // below also covers a missing blank.
    const std::size_t lineEnd = bytes.find('\n', blank);
    if (lineEnd == std::string::npos) return std::nullopt;
    const auto ticks = ParseInteger64(std::string_view(bytes).substr(0, blank));
    if (!ticks) return std::nullopt;

    Entry entry;
    entry.age = Calendar::UtcNow() - DateTime::FromTicks(*ticks);
    // Neither the status nor any header but the content type is stored, so every hit comes back as
    // a plain success, whatever was handed to Store.
    entry.response.status = kStatusOk;
    entry.response.headers["content-type"] = bytes.substr(blank + 1, lineEnd - blank - 1);
    entry.response.body = bytes.substr(lineEnd + 1);
    entry.response.finalUrl = url;
    return entry;
}

void ResponseCache::Store(const std::string& url, const HttpResponse& response) const {
    const std::string bytes = fmt::format("{} {}\n{}", Calendar::UtcNow().GetTicks(),
                                          response.GetHeader("content-type"), response.body);
    if (!WriteFileAtomically(folder_ / ToHex(Sha256(url)), bytes)) LogWarning("A reply was not cached");
}

void ResponseCache::Clear() const {
    std::error_code error;
    // With the error code a failure is logged instead of thrown, and a folder that does not exist
    // is no error.
    std::filesystem::remove_all(folder_, error);
    if (error) LogWarning("Cannot empty {}: {}", folder_.string(), error.message());
}

}  // namespace offers
