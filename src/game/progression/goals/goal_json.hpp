#pragma once

#include <fmt/format.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "base/json.hpp"
#include "game/core/level/level_format.hpp"

// Members of a saved goal. Each reader throws `std::runtime_error` when the member is missing or out of
// range.
namespace game::goal_json {

[[noreturn]] inline void Refuse(std::string_view key) {
    throw std::runtime_error(fmt::format("its member \"{}\" is missing or wrong", key));
}

inline int ReadNumber(const base::Json& object, std::string_view key, int least = 0,
                      int most = std::numeric_limits<int>::max()) {
    const auto value = base::FindInteger(object, key);
    if (!value || *value < least || *value > most) Refuse(key);
    return static_cast<int>(*value);
}

/// "2 / 5": how far a goal that counts has come.
inline std::string FormatProgress(int count, int target) {
    return fmt::format("{} / {}", count, target);
}

template <typename Enum, typename Names>
Enum ReadName(const base::Json& object, std::string_view key, const Names& names) {
    const auto value = level_format::FromName<Enum>(names, base::FindString(object, key).value_or(""));
    if (!value) Refuse(key);
    return *value;
}

}  // namespace game::goal_json
