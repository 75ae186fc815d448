/*
 * Builds a JSON tree in memory and writes it out in one go. Set puts values into the innermost
 * section, which EnterSection and ExitSection move, and Commit turns the tree into text, empties
 * the store, then encodes the text and replaces the save file. The section stack points into the
 * tree, so the two are reset together.
 */
#include "game/core/save/json_object_store.hpp"

#include <nlohmann/json.hpp>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/core/debug_assert.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/save/save_file.hpp"

namespace game {
namespace {

constexpr int kPlainCopyIndent = 2;

}  // namespace

JsonObjectStore::JsonObjectStore() {
    Clear();
}

JsonObjectStore::~JsonObjectStore() = default;

// The stack must hold the new root at once, since Current uses back() unchecked; the constructor
// relies on this too.
void JsonObjectStore::Clear() {
    root_ = std::make_unique<Json>(Json::object());
    sections_ = {root_.get()};
}

void JsonObjectStore::Set(std::string_view key, const Json& value) {
    const std::string name(key);
    if (Current().contains(name)) DebugFail("The key '" + name + "' is written twice");
    Current()[name] = value;
}

bool JsonObjectStore::Commit() {
    DebugAssert(!root_->empty(), "An empty save is being written");
    if (WritePlainCopy) {
        // A failure is logged, and is no reason to give up the real save.
        (void)WriteFileAtomically(PrivateStore::GetPath(SaveFile::kPlainCopy),
                                  DumpJson(*root_, kPlainCopyIndent));
    }
    const std::string text = DumpJson(*root_);
    // The text is already taken, so the store can be emptied before the write. It is therefore
    // empty after a failed write as well, and a retry has to collect the values again.
    Clear();

    const std::string bytes = SaveFile::Encode(text);
    const AtomicWriteOptions options{.keepPreviousAs = PrivateStore::GetPath(SaveFile::kPrevious)};
    if (!WriteFileAtomically(PrivateStore::GetPath(SaveFile::kMain), bytes, options)) return false;
    LogInfo("Wrote {} ({} bytes)", SaveFile::kMain, bytes.size());
    if (DebugFlags::Verbose) LogInfo("{}", text);
    return true;
}

void JsonObjectStore::EnterSection(std::string_view name, int index) {
    Json* section = name.empty() ? nullptr : FindOrAddSection(name, index);
    // When there is no name or no usable object, the current section is pushed again. ExitSection
    // then still has an entry to pop, and values set meanwhile land in the enclosing section.
    sections_.push_back(section && section->is_object() ? section : &Current());
}

void JsonObjectStore::ExitSection() {
    if (sections_.size() > 1) sections_.pop_back();
}

// Only the innermost section ever grows, so the pointers to the outer ones stay valid.
Json& JsonObjectStore::Current() {
    return *sections_.back();
}

// Creates a missing member, or one that holds null, as an object or, with an index, as an array.
// Elements can only be appended in order: with two present, index 1 returns the second, 2 appends
// a third, and 3 gives null.
Json* JsonObjectStore::FindOrAddSection(std::string_view name, int index) {
    Json& member = Current()[std::string(name)];
    if (member.is_null()) member = index < 0 ? Json::object() : Json::array();
    if (index < 0) return &member;

    const auto element = static_cast<std::size_t>(index);
    if (!member.is_array() || element > member.size()) return nullptr;
    if (element == member.size()) member.push_back(Json::object());
    return &member[element];
}

}  // namespace game
