#pragma once

#include "engine/core/logging/logger.hpp"
#include "game/core/save/key_value_reader.hpp"

namespace game {

/// Reads from one reader and, for keys that it lacks, from a second.
/// Everything but the reads goes to the first alone. Both must outlive it.
class FallbackKeyValueReader final : public IKeyValueReader {
public:
    /// Development switch: a key that neither reader has is a failed assertion, not a log line.
    static inline bool UseConsole = false;

    FallbackKeyValueReader(IKeyValueReader& primary, IKeyValueReader& secondary);

    int GetVersion() const override { return primary_.GetVersion(); }
    bool TryGet(std::string_view key, ValueKind kind, Json& value) override;
    bool Load() override { return primary_.Load(); }
    void Close() override { primary_.Close(); }
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override {
        primary_.EnterSection(name, index);
    }
    void ExitSection() override { primary_.ExitSection(); }

private:
    IKeyValueReader& primary_;
    IKeyValueReader& secondary_;
    Logger& log_;
};

}  // namespace game
