#pragma once

#include <string>
#include <string_view>

namespace game {

/// Texts by key, which level triggers use as their variables. Never saved.
class PrefsStore {
public:
    /// The empty text when the key is absent.
    static std::string Get(std::string_view key);
    /// 0 when the key is absent or its text is no integer.
    static int GetInt(std::string_view key);
    static void Set(std::string_view key, std::string_view text);
    static void Set(std::string_view key, int value);
    static void Increment(std::string_view key);
    static void Decrement(std::string_view key);
    static bool ValueEquals(std::string_view key, std::string_view text);
    /// Every start of the game begins with an empty table.
    static void Clear();
};

}  // namespace game
