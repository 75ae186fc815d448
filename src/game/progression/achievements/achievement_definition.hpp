#pragma once

#include <string>

namespace game {

/// What an achievement measures.
enum class AchievementKind {
    PickupsCollected = 0,
    CompletedLevels = 1,
    TopGrades = 2,
    TotalScore = 3,
    CleanLateLevel = 4,  ///< a level above 100 without hitting a parked car
    TrailersParked = 5,
    Tier = 6,
    Impacts = 7,
    ListedLevels = 8,  ///< night levels
    Rank = 9,
    BonusStreak = 10,
    CompleteSets = 12,
};

class IKeyValueReader;
class IKeyValueWriter;

/// Completed once a reported value of its kind reaches the target. Only that flag is saved.
struct AchievementDefinition {
    std::string id;
    AchievementKind kind{};
    int target = 0;
    bool isCompleted = false;
    /// Its identifier at the game service.
    std::string platformId;

    // From the content file.
    std::string textA;       ///< the heading in English
    std::string captionKey;  ///< the heading's translation key
    std::string textB;       ///< the body in English
    std::string detailKey;   ///< the body's translation key
    std::string textC;       ///< the atlas region of its icon

    bool TryComplete(int value);

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) const;
    void Read(IKeyValueReader& reader);
};

}  // namespace game
