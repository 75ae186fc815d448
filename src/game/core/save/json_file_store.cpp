/*
 * Serves typed reads from a JSON tree held in memory. Load reads the file, decodes it unless it is
 * the plain copy, parses it and hands the result to SetRoot, which starts a fresh section stack.
 * Reads then look only in the innermost section, and a stored value is handed out only after its
 * kind and range have been checked. What fails that check is noted by key and treated as missing.
 */
#include "game/core/save/json_file_store.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/files.hpp"
#include "base/log.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/save/save_file.hpp"

namespace game {
namespace {

// The JSON library keeps unsigned and signed integers apart, so each is fetched in its own type
// before the range check; fetching a huge unsigned number as signed would wrap. For int,
// 3000000000 is refused; for std::uint64_t, -1 is.
template <class Integer>
bool Fits(const Json& value) {
    if (value.is_number_unsigned()) return std::in_range<Integer>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<Integer>(value.get<std::int64_t>());
}

bool IsOfKind(const Json& value, ValueKind kind) {
    switch (kind) {
        case ValueKind::Int32: return Fits<int>(value);
        case ValueKind::DateTime:
        case ValueKind::TimeSpan:
        case ValueKind::Int64: return Fits<std::int64_t>(value);
        case ValueKind::UInt64: return Fits<std::uint64_t>(value);
        case ValueKind::Single:
            // Whole numbers pass too. A double beyond the float range, such as 1e39, is refused
            // here because the later conversion to float could not represent it.
            return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
        case ValueKind::Boolean: return value.is_boolean();
        case ValueKind::String: return value.is_string();
        case ValueKind::Object: return value.is_object();
    }
    return false;
}

}  // namespace

JsonFileStore::JsonFileStore(std::string fileName) : fileName_(std::move(fileName)) {
    SetRoot(Json::object());
}

JsonFileStore::~JsonFileStore() = default;

// The section stack points into the tree, so both are replaced together. The copy is made before
// the old tree is released, so `root` may even be the store's current tree.
void JsonFileStore::SetRoot(const Json& root) {
    root_ = std::make_unique<Json>(root);
    sections_ = {root_.get()};
    dropped_.clear();
}

bool JsonFileStore::TryGet(std::string_view key, ValueKind kind, Json& value) {
    const Json* stored = Find(key);
    if (!stored) return false;
    if (!IsOfKind(*stored, kind)) {
        LogWarning("The saved value '{}' is of the wrong kind or size and is ignored", key);
        Drop(key);
        return false;
    }
    // Written only on success: callers count on finding their default untouched after a miss.
    value = *stored;
    return true;
}

bool JsonFileStore::Load() {
    const std::string name = ReadPlainCopy ? SaveFile::kPlainCopy : fileName_;
    std::optional<std::string> text = ReadFile(PrivateStore::GetPath(name), SaveFile::kSizeLimit);
    if (!text) {
        LogInfo("There is no save in {}", name);
        return false;
    }
    LogInfo("Loading {} ({} bytes)", name, text->size());
    if (!ReadPlainCopy) text = SaveFile::Decode(std::move(*text));

    // The reason logged when decoding yields nothing or the root is no object; the parser can
    // replace it with a more exact one.
    std::string problem = "it does not hold a saved game";
    const std::optional<Json> root = text ? ParseJson(*text, &problem) : std::nullopt;
    if (!root || !root->is_object()) {
        LogError("Cannot load {}: {}", name, problem);
        return false;
    }
    // Reached only with a good tree, so a failed load leaves the earlier tree and sections in
    // place.
    SetRoot(*root);
    if (DebugFlags::Verbose) LogInfo("{}", *text);
    return true;
}

// An empty name enters the current section again. With an index, `name` must be an array that has
// that element: for two elements, index 1 works and index 2 gives a null section.
void JsonFileStore::EnterSection(std::string_view name, int index) {
    const Json* section = name.empty() ? sections_.back() : Find(name);
    if (section && !name.empty() && index >= 0) {
        const auto element = static_cast<std::size_t>(index);
        section = section->is_array() && element < section->size() ? &(*section)[element] : nullptr;
    }
    if (section && !section->is_object()) {
        LogWarning("The saved section '{}' is not an object and is ignored", name);
        Drop(name);
        section = nullptr;
    }
    // Pushed even when null, so that each EnterSection pairs with one ExitSection; reads inside a
    // null section find nothing.
    sections_.push_back(section);
}

void JsonFileStore::ExitSection() {
    // The root entry is never popped, because Find and EnterSection use back() unchecked.
    if (sections_.size() > 1) sections_.pop_back();
}

void JsonFileStore::Drop(std::string_view key) {
    if (std::ranges::find(dropped_, key) == dropped_.end()) dropped_.emplace_back(key);
}

const Json* JsonFileStore::Find(std::string_view key) const {
    return sections_.back() ? FindMember(*sections_.back(), key) : nullptr;
}

}  // namespace game
