#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/save/key_value_reader.hpp"

namespace game {

/// Reads a JSON tree: a save file after Load, or any object after SetRoot.
class JsonFileStore final : public IKeyValueReader {
public:
    /// Development switch: Load reads the plain copy instead of the store's own file.
    static inline bool ReadPlainCopy = false;

    explicit JsonFileStore(std::string fileName = {});
    ~JsonFileStore() override;

    /// Reads from a copy of `root` from now on.
    void SetRoot(const Json& root);

    int GetVersion() const override { return kStoreVersion; }
    bool TryGet(std::string_view key, ValueKind kind, Json& value) override;
    /// False, with a log line, when the file is missing or damaged.
    bool Load() override;
    void Close() override {}
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override;
    void ExitSection() override;

    const std::string& GetFileName() const { return fileName_; }
    /// The whole tree as it was read.
    const Json& GetRoot() const { return *root_; }
    /// The keys and sections whose stored value was of the wrong kind or size, so that defaults were read
    /// in their place; each once.
    const std::vector<std::string>& GetDropped() const { return dropped_; }

private:
    const Json* Find(std::string_view key) const;
    void Drop(std::string_view key);

    std::string fileName_;
    std::unique_ptr<Json> root_;
    std::vector<const Json*> sections_;  // innermost last; null for one that does not exist
    std::vector<std::string> dropped_;
};

}  // namespace game
