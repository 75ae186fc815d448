/*
 * Keeps one table of texts for the whole process, with numbers stored as their decimal text. An
 * absent key reads as the empty text, or as 0, and reading does not create it.
 */
#include "game/core/prefs_store.hpp"

#include "base/parse.hpp"
#include "base/saturate.hpp"
#include "base/strings.hpp"
#include "game/prelude.hpp"

namespace game {
namespace {

StringMap<std::string> values;

}  // namespace

std::string PrefsStore::Get(std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

int PrefsStore::GetInt(std::string_view key) {
    return ParseInteger(Get(key)).value_or(0);
}

void PrefsStore::Set(std::string_view key, std::string_view text) {
    values[std::string(key)] = text;
}

void PrefsStore::Set(std::string_view key, int value) {
    Set(key, std::to_string(value));
}

// An absent or non-numeric text counts as 0, so the first call stores "1"; at the largest int the
// value stays where it is.
void PrefsStore::Increment(std::string_view key) {
    Set(key, SaturatingAdd(GetInt(key), 1));
}

void PrefsStore::Decrement(std::string_view key) {
    Set(key, SaturatingAdd(GetInt(key), -1));
}

// Triggers ask this at every step, so it makes no copy.
bool PrefsStore::ValueEquals(std::string_view key, std::string_view text) {
    // An absent key equals the empty text, in line with what Get returns.
    const auto found = values.find(key);
    return found == values.end() ? text.empty() : found->second == text;
}

void PrefsStore::Clear() {
    values.clear();
}

}  // namespace game
