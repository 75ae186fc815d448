#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/strings.hpp"
#include "localservices/prelude.hpp"

namespace localservices {

/// A request as the services see it, whole and within the size limit.
struct Request {
    std::string method;
    std::string host;
    std::string path;
    /// The query, then the fields of a form or the parts of a multipart form.
    SortedStringMap<std::string> fields;
    /// By lower-case name.
    SortedStringMap<std::string> headers;
    /// Empty for a multipart form.
    std::string body;

    bool IsGet(std::string_view wanted) const { return method == "GET" && path == wanted; }
    bool IsPost(std::string_view wanted) const { return method == "POST" && path == wanted; }
    // Each is empty when there is none.
    std::string GetField(std::string_view name) const;
    std::string GetHeader(std::string_view name) const;
    std::string GetBearerToken() const;
};

enum class Status {
    Ok = 200,
    Created = 201,
    NoContent = 204,
    BadRequest = 400,
    Unauthorized = 401,
    NotFound = 404,
    TooLarge = 413,
    ServerError = 500
};

struct Response {
    Status status = Status::Ok;
    std::string contentType;
    std::string body;
    SortedStringMap<std::string> headers;

    static Response FromJson(const Json& value, Status status = Status::Ok);
    /// `{"error": reason}`
    static Response Refuse(Status status, std::string_view reason);
    static Response NotFound() { return Refuse(Status::NotFound, "there is no such thing"); }
};

/// One of the local servers. Requests reach the services one at a time, on a worker thread.
class Service {
public:
    virtual ~Service() = default;

    /// An exception becomes status 500 and a log line.
    virtual Response Handle(const Request& request) = 0;

    /// Whether a request may come without the run's key: only a page that a desktop browser opens, which
    /// changes nothing and shows nothing of the player. Everything else answers only the game.
    virtual bool IsOpenPage(const Request&) const { return false; }
};

}  // namespace localservices
