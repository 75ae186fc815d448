/*
 * Passes reads through to another reader while building a JSON object of the keys asked for and
 * their defaults.
 */
#include "game/core/save/json_object_recorder.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {
namespace {

// Being [[noreturn]], it lets Load end without returning a value.
[[noreturn]] void Refuse() {
    throw std::logic_error("A recorder only reads values.");
}

}  // namespace

JsonObjectRecorder::JsonObjectRecorder(IKeyValueReader& inner)
    : inner_(inner), recorded_(std::make_unique<Json>(Json::object())) {}

JsonObjectRecorder::~JsonObjectRecorder() = default;

void JsonObjectRecorder::SetRecorded(const Json& recorded) {
    *recorded_ = recorded;
}

// `value` holds the default only until the inner reader overwrites it, so it is recorded first. A
// key asked for twice keeps the later default.
bool JsonObjectRecorder::TryGet(std::string_view key, ValueKind kind, Json& value) {
    (*recorded_)[std::string(key)] = value;
    return inner_.TryGet(key, kind, value);
}

bool JsonObjectRecorder::Load() {
    Refuse();
}

void JsonObjectRecorder::Close() {
    Refuse();
}

void JsonObjectRecorder::EnterSection(std::string_view /*name*/, int /*index*/) {
    Refuse();
}

void JsonObjectRecorder::ExitSection() {
    Refuse();
}

}  // namespace game
