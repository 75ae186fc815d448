/*
 * Gives the services their common way to read a request and to build JSON answers. Lookups return
 * copies and give an empty string for what is missing, so callers test for empty and need no
 * separate check for presence.
 */
#include "localservices/service.hpp"

#include <nlohmann/json.hpp>

namespace localservices {
namespace {

std::string Lookup(const SortedStringMap<std::string>& table, std::string_view name) {
    const auto found = table.find(name);
    return found == table.end() ? std::string() : found->second;
}

}  // namespace

std::string Request::GetField(std::string_view name) const {
    return Lookup(fields, name);
}

std::string Request::GetHeader(std::string_view name) const {
    return Lookup(headers, name);
}

// The scheme is matched exactly, with its capital and its space: `Bearer abc` gives `abc`, while
// `bearer abc` or another scheme gives an empty string, just like no header.
std::string Request::GetBearerToken() const {
    constexpr std::string_view kScheme = "Bearer ";
    const std::string header = GetHeader("authorization");
    return header.starts_with(kScheme) ? header.substr(kScheme.size()) : std::string();
}

Response Response::FromJson(const Json& value, Status status) {
    return {status, "application/json", DumpJson(value)};
}

// Goes through `FromJson`, so a refusal has the same content type as a JSON success and differs by
// status and body.
Response Response::Refuse(Status status, std::string_view reason) {
    return FromJson({{"error", reason}}, status);
}

}  // namespace localservices
