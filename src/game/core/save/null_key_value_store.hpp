#pragma once

#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/key_value_writer.hpp"

namespace game {

/// A reader without keys. Models read themselves from it to take their defaults.
class NullKeyValueStore final : public IKeyValueReader {
public:
    static NullKeyValueStore Instance;

    int GetVersion() const override { return 0; }
    /// Leaves the default, except that an object always reads as a new empty one.
    bool TryGet(std::string_view key, ValueKind kind, Json& value) override;
    bool Load() override { return true; }
    void Close() override {}
    void EnterSection(std::string_view, int = kNoSectionIndex) override {}
    void ExitSection() override {}
};

/// A writer that drops every value.
class NullKeyValueWriter final : public IKeyValueWriter {
public:
    static NullKeyValueWriter Instance;

    int GetVersion() const override { return 0; }
    void Set(std::string_view, const Json&) override {}
    bool Commit() override { return true; }
    void EnterSection(std::string_view, int = kNoSectionIndex) override {}
    void ExitSection() override {}
};

}  // namespace game
