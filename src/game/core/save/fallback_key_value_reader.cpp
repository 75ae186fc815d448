#include "game/core/save/fallback_key_value_reader.hpp"

#include <fmt/format.h>

#include <array>

#include "base/log.hpp"
#include "engine/core/debug_assert.hpp"

namespace game {
namespace {

constexpr std::array kKindLabels = {"integer",      "date", "time span", "number", "switch",
                                    "long integer", "id",   "text",      "object"};

}  // namespace

bool FallbackKeyValueReader::TryGet(std::string_view key, ValueKind kind, Json& value) {
    if (primary_.TryGet(key, kind, value) || secondary_.TryGet(key, kind, value)) return true;

    const std::string message =
        fmt::format("The save has no {} '{}'", kKindLabels.at(static_cast<std::size_t>(kind)), key);
    if (UseConsole) {
        DebugFail(message);
    } else {
        LogInfo("{}", message);
    }
    return false;
}

}  // namespace game
