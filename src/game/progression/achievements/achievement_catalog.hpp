#pragma once

#include <string_view>
#include <vector>

#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"
#include "game/progression/achievements/achievement_definition.hpp"

namespace game {

class LevelProgress;

/// The values that achievements take from the level records.
struct RecordCounts {
    /// Levels above this number count as late.
    static constexpr int kLastEarlyLevel = 100;

    int topGrades = 0;
    int lateTopGrades = 0;
    int listedCompleted = 0;
};

RecordCounts CountRecords(const LevelProgress& progress);

/// The achievements. It keeps no progress: others report the current value of a kind when it may have
/// changed.
class AchievementCatalog final : public IPersistable {
public:
    /// Throws when the content file with the texts is missing or broken.
    AchievementCatalog();

    /// Raised with each achievement that a report completes.
    Event<const AchievementDefinition&> Changed;

    /// The list never changes, so references into it stay good.
    const std::vector<AchievementDefinition>& GetAchievements() const { return achievements_; }
    int GetCount() const { return static_cast<int>(achievements_.size()); }
    int GetCompletedCount() const;

    /// Completes, announces and passes to the game service all that `value` reaches. Safe to repeat.
    void Report(AchievementKind kind, int value);

    // These three are silent.
    void MarkCompleted(std::string_view id);
    void MarkCompletedByPlatformId(std::string_view platformId);
    void ResetAll();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    AchievementDefinition* Find(std::string AchievementDefinition::*field, std::string_view value);
    void LoadTexts();

    std::vector<AchievementDefinition> achievements_;
};

}  // namespace game
