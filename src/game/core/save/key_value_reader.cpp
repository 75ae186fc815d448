/*
 * Turns the typed reads into calls of the one virtual TryGet. The default travels in as JSON, the
 * reader replaces it if it finds a fitting value, and whatever is there afterwards is converted
 * back to the caller's type. The caller's variable is thus set whether or not the key was found.
 */
#include "game/core/save/key_value_reader.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The conversion runs after a miss too, so a reader must leave either a value of the asked kind or
// the default in `stored`; get() throws on a JSON type that it cannot convert.
template <class Value>
bool ReadAs(IKeyValueReader& reader, std::string_view key, ValueKind kind, Value& value, Json stored) {
    const bool found = reader.TryGet(key, kind, stored);
    value = stored.get<Value>();
    return found;
}

// Goes through the tick count, the form in which times are stored. A fallback of 50 ticks is
// passed as the number 50 and, if the key is missing, comes back as FromTicks(50).
template <class Time>
bool ReadTicks(IKeyValueReader& reader, std::string_view key, ValueKind kind, Time& value, Time fallback) {
    std::int64_t ticks = 0;
    const bool found = ReadAs(reader, key, kind, ticks, fallback.GetTicks());
    value = Time::FromTicks(ticks);
    return found;
}

}  // namespace

bool IKeyValueReader::TryGetInt32(std::string_view key, int& value, int defaultValue) {
    return ReadAs(*this, key, ValueKind::Int32, value, defaultValue);
}

bool IKeyValueReader::TryGetDateTime(std::string_view key, DateTime& value, DateTime defaultValue) {
    return ReadTicks(*this, key, ValueKind::DateTime, value, defaultValue);
}

bool IKeyValueReader::TryGetTimeSpan(std::string_view key, TimeSpan& value, TimeSpan defaultValue) {
    return ReadTicks(*this, key, ValueKind::TimeSpan, value, defaultValue);
}

bool IKeyValueReader::TryGetSingle(std::string_view key, float& value, float defaultValue) {
    return ReadAs(*this, key, ValueKind::Single, value, defaultValue);
}

bool IKeyValueReader::TryGetBoolean(std::string_view key, bool& value, bool defaultValue) {
    return ReadAs(*this, key, ValueKind::Boolean, value, defaultValue);
}

bool IKeyValueReader::TryGetInt64(std::string_view key, std::int64_t& value, std::int64_t defaultValue) {
    return ReadAs(*this, key, ValueKind::Int64, value, defaultValue);
}

// Has a kind of its own because values above the signed 64-bit maximum would be refused as Int64.
bool IKeyValueReader::TryGetUInt64(std::string_view key, std::uint64_t& value, std::uint64_t defaultValue) {
    return ReadAs(*this, key, ValueKind::UInt64, value, defaultValue);
}

bool IKeyValueReader::TryGetString(std::string_view key, std::string& value, std::string_view defaultValue) {
    return ReadAs(*this, key, ValueKind::String, value, defaultValue);
}

// The caller's Json itself serves as the buffer, so it must receive the default before the read.
bool IKeyValueReader::TryGetObject(std::string_view key, Json& value, const Json& defaultValue) {
    value = defaultValue;
    return TryGet(key, ValueKind::Object, value);
}

}  // namespace game
