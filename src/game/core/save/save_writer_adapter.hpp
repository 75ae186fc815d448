/*
 * Forwards every call to another writer and runs a callback first when a value is set. Entering or
 * leaving a section and committing go straight through, so a save that sets no value never runs
 * the callback.
 */
#pragma once

#include <functional>
#include <utility>

#include "game/core/save/key_value_writer.hpp"

namespace game {

/// A writer that runs a callback before it adds anything to another writer.
class SaveWriterAdapter final : public IKeyValueWriter {
public:
    SaveWriterAdapter(IKeyValueWriter& inner, std::function<void()> beforeWrite)
        : inner_(inner), beforeWrite_(std::move(beforeWrite)) {}

    int GetVersion() const override { return inner_.GetVersion(); }
    void Set(std::string_view key, const Json& value) override {
        // Runs before each value, not just the first; a callback meant to act once has to keep
        // track of that itself.
        beforeWrite_();
        inner_.Set(key, value);
    }
    bool Commit() override { return inner_.Commit(); }
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override {
        inner_.EnterSection(name, index);
    }
    void ExitSection() override { inner_.ExitSection(); }

private:
    IKeyValueWriter& inner_;
    std::function<void()> beforeWrite_;
};

}  // namespace game
