#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/time_span.hpp"
#include "host/net/http_client.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// The successful replies of one server, on disk. File names are digests, so no address reaches a path.
class ResponseCache {
public:
    struct Entry {
        HttpResponse response;
        /// Negative when the clock has been set back.
        TimeSpan age;
    };

    explicit ResponseCache(const std::string& baseUrl);

    std::optional<Entry> Find(const std::string& url) const;
    void Store(const std::string& url, const HttpResponse& response) const;
    void Clear() const;

private:
    std::filesystem::path folder_;
};

}  // namespace offers
