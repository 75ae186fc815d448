#pragma once

#include "game/core/save/key_value_reader.hpp"

namespace game {

/// Typed writes by key into a tree of sections.
class IKeyValueWriter {
public:
    virtual ~IKeyValueWriter() = default;

    virtual int GetVersion() const = 0;

    void SetInt32(std::string_view key, int value);
    void SetDateTime(std::string_view key, DateTime value);
    void SetTimeSpan(std::string_view key, TimeSpan value);
    void SetSingle(std::string_view key, float value);
    void SetBoolean(std::string_view key, bool value);
    void SetInt64(std::string_view key, std::int64_t value);
    void SetUInt64(std::string_view key, std::uint64_t value);
    void SetString(std::string_view key, std::string_view value);
    void SetObject(std::string_view key, const Json& value);

    /// The write behind all the typed ones.
    virtual void Set(std::string_view key, const Json& value) = 0;

    /// Ends one save. False when it did not reach the disk.
    virtual bool Commit() = 0;

    /// As for a reader, but creates what is missing. An array grows one element at a time.
    virtual void EnterSection(std::string_view name, int index = kNoSectionIndex) = 0;
    virtual void ExitSection() = 0;
};

}  // namespace game
