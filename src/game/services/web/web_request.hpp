#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace game {

enum class WebMethod { Get, Post };

struct HttpStatus {
    static constexpr int kOk = 200;
    static constexpr int kCreated = 201;
    static constexpr int kNoContent = 204;
    static constexpr int kUnauthorized = 401;
    static constexpr int kServerError = 500;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The body of a request.
struct WebContent {
    /// One file of a multipart form.
    struct File {
        std::string fieldName;
        std::string fileName;
        std::string bytes;
    };

    std::string type;
    std::string body;

    /// "a=1&b=2", percent-encoded: a form's body or an address's query.
    static std::string EncodeFields(const FormFields& fields);
    static WebContent Form(const FormFields& fields);
    static WebContent Multipart(const FormFields& fields, const File& file);
};

/// How requests are sent.
struct WebClient {
    TimeSpan timeout = TimeSpan::FromSeconds(30);
    TimeSpan connectTimeout = TimeSpan::FromSeconds(5);
    /// A longer reply fails the request.
    std::size_t replyLimit = std::size_t{8} << 20;
    /// When not empty, sent as "Authorization: Bearer".
    std::string bearerToken;
};

struct WebRequest {
    WebClient client;
    WebMethod method = WebMethod::Get;
    std::string address;
    std::optional<WebContent> content;
};

struct WebResponse {
    /// Why no answer came, or the name of any status but 200, even a successful one. Safe to show.
    std::string errorText;
    std::string body;
    /// The status is 200 to 299.
    bool success = false;
    /// 0 when no answer came.
    int status = 0;

    std::size_t GetBodyLength() const { return body.size(); }
    /// The body as valid UTF-8.
    std::string GetBodyText() const;
    /// Status 200 with a body.
    bool IsGood() const { return status == HttpStatus::kOk && !body.empty(); }
    std::string ToString() const;
};

}  // namespace game
