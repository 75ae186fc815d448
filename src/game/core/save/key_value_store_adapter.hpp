#pragma once

#include "game/core/save/key_value_reader.hpp"

namespace game {

/// Reads one social user's section of another reader, which must outlive it.
/// It has no sections of its own: entering or leaving one throws.
class KeyValueStoreAdapter final : public IKeyValueReader {
public:
    KeyValueStoreAdapter(IKeyValueReader& inner, std::uint64_t userId);

    int GetVersion() const override { return inner_.GetVersion(); }
    bool TryGet(std::string_view key, ValueKind kind, Json& value) override;
    bool Load() override { return inner_.Load(); }
    void Close() override { inner_.Close(); }
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override;
    void ExitSection() override;

private:
    IKeyValueReader& inner_;
    std::string userId_;
};

}  // namespace game
