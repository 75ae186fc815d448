#pragma once

#include <memory>

#include "game/core/save/key_value_reader.hpp"

namespace game {

/// A reader that notes every key asked of another reader, with its default.
/// It only reads values: Load, Close and the section calls throw.
class JsonObjectRecorder final : public IKeyValueReader {
public:
    explicit JsonObjectRecorder(IKeyValueReader& inner);
    ~JsonObjectRecorder() override;

    const Json& GetRecorded() const { return *recorded_; }
    void SetRecorded(const Json& recorded);

    int GetVersion() const override { return 0; }
    bool TryGet(std::string_view key, ValueKind kind, Json& value) override;
    bool Load() override;
    void Close() override;
    void EnterSection(std::string_view name, int index = kNoSectionIndex) override;
    void ExitSection() override;

private:
    IKeyValueReader& inner_;
    std::unique_ptr<Json> recorded_;
};

}  // namespace game
