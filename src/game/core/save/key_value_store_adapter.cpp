/*
 * Presents one user's section of a save as a flat reader, entering and leaving that section around
 * each read.
 */
#include "game/core/save/key_value_store_adapter.hpp"

#include <stdexcept>

#include "base/log.hpp"

namespace game {

// The section's name is the id in decimal, so user 7 is read from "7" inside the users section.
KeyValueStoreAdapter::KeyValueStoreAdapter(IKeyValueReader& inner, std::uint64_t userId)
    : inner_(inner), userId_(std::to_string(userId)) {
    LogInfo("Reading the section of user {}", userId_);
}

// Both sections are entered from wherever the inner reader stands, and both are left again even on
// a miss, so its position is the same afterwards.
bool KeyValueStoreAdapter::TryGet(std::string_view key, ValueKind kind, Json& value) {
    inner_.EnterSection(kUsersSection);
    inner_.EnterSection(userId_);
    const bool found = inner_.TryGet(key, kind, value);
    inner_.ExitSection();
    inner_.ExitSection();
    return found;
}

void KeyValueStoreAdapter::EnterSection(std::string_view /*name*/, int /*index*/) {
    throw std::logic_error("A user's reader cannot enter a section.");
}

void KeyValueStoreAdapter::ExitSection() {
    throw std::logic_error("A user's reader cannot leave a section.");
}

}  // namespace game
