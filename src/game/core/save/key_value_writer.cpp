/*
 * Funnels every typed setter into the one virtual Set, so a concrete writer handles all types by
 * overriding that alone. The argument turns into Json on the way in, before the writer sees it.
 */
#include "game/core/save/key_value_writer.hpp"

#include <nlohmann/json.hpp>

namespace game {

void IKeyValueWriter::SetInt32(std::string_view key, int value) {
    Set(key, value);
}

// Dates, like time spans, are stored as bare ticks, with nothing in the value to tell them apart.
void IKeyValueWriter::SetDateTime(std::string_view key, DateTime value) {
    Set(key, value.GetTicks());
}

void IKeyValueWriter::SetTimeSpan(std::string_view key, TimeSpan value) {
    Set(key, value.GetTicks());
}

void IKeyValueWriter::SetSingle(std::string_view key, float value) {
    Set(key, value);
}

void IKeyValueWriter::SetBoolean(std::string_view key, bool value) {
    Set(key, value);
}

void IKeyValueWriter::SetInt64(std::string_view key, std::int64_t value) {
    Set(key, value);
}

void IKeyValueWriter::SetUInt64(std::string_view key, std::uint64_t value) {
    Set(key, value);
}

void IKeyValueWriter::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

void IKeyValueWriter::SetObject(std::string_view key, const Json& value) {
    Set(key, value);
}

}  // namespace game
