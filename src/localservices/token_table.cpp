/*
 * Maps the digest of each token to its user in a table of the service's state file. Each lookup
 * hashes the token it is given, so the plain token exists only in what `Issue` returns.
 */
#include "localservices/token_table.hpp"

#include <nlohmann/json.hpp>

#include "base/encoding.hpp"

namespace localservices {
namespace {

constexpr const char* kTable = "tokens";
constexpr std::size_t kMostTokens = 200;

std::string GetKey(std::string_view token) {
    return ToHex(Sha256(token));
}

}  // namespace

std::string TokenTable::Issue(const std::string& userId) {
    std::string token = CreateRandomToken();
    // Room is made before the new token goes in, so the table ends at 200 entries at most and the
    // new one is not among those dropped.
    Json& table = state_.GetTable(kTable);
    while (table.size() >= kMostTokens) table.erase(table.begin());
    table[GetKey(token)] = userId;
    state_.Save();
    return token;
}

std::optional<std::string> TokenTable::FindOwner(std::string_view token) const {
    return FindString(state_.GetTable(kTable), GetKey(token));
}

void TokenTable::Revoke(std::string_view token) {
    // An unknown token changes nothing, so the file is not written.
    if (state_.GetTable(kTable).erase(GetKey(token)) > 0) state_.Save();
}

}  // namespace localservices
