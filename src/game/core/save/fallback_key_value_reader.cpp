/*
 * Chains two readers: a read asks the first, then the second, and only a miss in both is reported,
 * with the kind and key that were wanted.
 */
#include "game/core/save/fallback_key_value_reader.hpp"

#include <fmt/format.h>

#include <array>

#include "engine/core/debug_assert.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/logging/type_logger.hpp"

namespace game {
namespace {

// Indexed by ValueKind, so the order must follow the enum: Single is 3 and gives "number". A kind
// added without a label would make at() throw.
constexpr std::array kKindLabels = {"integer",      "date", "time span", "number", "switch",
                                    "long integer", "id",   "text",      "object"};

}  // namespace

FallbackKeyValueReader::FallbackKeyValueReader(IKeyValueReader& primary, IKeyValueReader& secondary)
    : primary_(primary),
      secondary_(secondary),
      log_(StaticRegistry::GetLogger<TypeLogger<FallbackKeyValueReader>>()) {}

bool FallbackKeyValueReader::TryGet(std::string_view key, ValueKind kind, Json& value) {
    if (primary_.TryGet(key, kind, value)) return true;
    // By the reader contract a miss leaves the default in `value`, so the second reader starts
    // from the same default.
    const bool found = secondary_.TryGet(key, kind, value);
    if (found) return true;

    const std::string message =
        fmt::format("The save has no {} '{}'", kKindLabels.at(static_cast<std::size_t>(kind)), key);
    if (UseConsole) {
        DebugFail(message);
    } else {
        log_.WriteIf(!found, message);
    }
    return false;
}

}  // namespace game
