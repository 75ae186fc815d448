/*
 * Answers every lookup with false, leaving the caller's value alone, except that an object loses
 * its old members.
 */
#include "game/core/save/null_key_value_store.hpp"

#include <nlohmann/json.hpp>

namespace game {

NullKeyValueStore NullKeyValueStore::Instance;
NullKeyValueWriter NullKeyValueWriter::Instance;

bool NullKeyValueStore::TryGet(std::string_view /*key*/, ValueKind kind, Json& value) {
    if (kind == ValueKind::Object) value = Json::object();
    return false;
}

}  // namespace game
