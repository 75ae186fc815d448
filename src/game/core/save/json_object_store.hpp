#pragma once

#include <memory>
#include <vector>

#include "game/core/save/key_value_writer.hpp"

namespace game {

/// Collects values in a JSON object, which Commit writes to the save file.
/// To read it back, hand GetRoot() to JsonFileStore::SetRoot.
class JsonObjectStore final : public IKeyValueWriter {
public:
    /// Development switch: Commit also writes a plain, indented copy.
    static inline bool WritePlainCopy = false;

    JsonObjectStore();
    ~JsonObjectStore() override;

    const Json& GetRoot() const { return *root_; }
    /// Drops every value and returns to the root.
    void Clear();

    int GetVersion() const override { return kStoreVersion; }
    void Set(std::string_view key, const Json& value) override;
    /// Replaces the save file, keeping the previous one as the second copy, and empties the store.
    bool Commit() override;
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override;
    void ExitSection() override;

private:
    Json& Current();
    Json* FindOrAddSection(std::string_view name, int index);

    std::unique_ptr<Json> root_;
    std::vector<Json*> sections_;  // innermost last
};

}  // namespace game
