/*
 * Tests a reported value against the target and keeps the completed flag in the user's save, under
 * a key built from the id.
 */
#include "game/progression/achievements/achievement_definition.hpp"

#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/key_value_writer.hpp"

namespace game {
namespace {

constexpr const char* kKeyPrefix = "achievement.";

}  // namespace

bool AchievementDefinition::TryComplete(int value) {
    // Reaching the target is enough: with a target of 10, a value of 9 fails and 10 completes.
    if (value < target) return false;
    isCompleted = true;
    return true;
}

void AchievementDefinition::Write(IKeyValueWriter&, IKeyValueWriter& userWriter) const {
    userWriter.SetBoolean(kKeyPrefix + id, isCompleted);
}

void AchievementDefinition::Read(IKeyValueReader& reader) {
    reader.TryGetBoolean(kKeyPrefix + id, isCompleted, false);
}

}  // namespace game
