#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.hpp"
#include "base/json.hpp"
#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace game {

/// The format version of the JSON stores.
inline constexpr int kStoreVersion = 250;
/// The index that makes EnterSection address a child object rather than an array element.
inline constexpr int kNoSectionIndex = -1;
/// The object of the save's root that holds one section per social user.
inline constexpr char kUsersSection[] = "users";

/// The types of value that a store holds. Dates and time spans are stored as tick counts.
enum class ValueKind { Int32, DateTime, TimeSpan, Single, Boolean, Int64, UInt64, String, Object };

/// Typed reads by key from a tree of sections.
///
/// Each TryGet answers whether the key was found; `value` is then the stored value, otherwise the
/// default. A value of another kind, or one that does not fit, counts as missing.
class IKeyValueReader {
public:
    virtual ~IKeyValueReader() = default;

    virtual int GetVersion() const = 0;

    bool TryGetInt32(std::string_view key, int& value, int defaultValue);
    bool TryGetDateTime(std::string_view key, DateTime& value, DateTime defaultValue);
    bool TryGetTimeSpan(std::string_view key, TimeSpan& value, TimeSpan defaultValue);
    bool TryGetSingle(std::string_view key, float& value, float defaultValue);
    bool TryGetBoolean(std::string_view key, bool& value, bool defaultValue);
    bool TryGetInt64(std::string_view key, std::int64_t& value, std::int64_t defaultValue);
    bool TryGetUInt64(std::string_view key, std::uint64_t& value, std::uint64_t defaultValue);
    bool TryGetString(std::string_view key, std::string& value, std::string_view defaultValue);
    bool TryGetObject(std::string_view key, Json& value, const Json& defaultValue);

    /// The read behind all the typed ones. `value` comes in holding the default.
    virtual bool TryGet(std::string_view key, ValueKind kind, Json& value) = 0;

    /// Reads the store's data; false when there is none that can be read.
    virtual bool Load() = 0;
    /// Called once after a whole load.
    virtual void Close() = 0;

    /// Makes the child object `name` current, or element `index` of the array `name`. A section
    /// that does not exist reads as empty, and must be left like any other.
    virtual void EnterSection(std::string_view name, int index = kNoSectionIndex) = 0;
    virtual void ExitSection() = 0;
};

}  // namespace game
