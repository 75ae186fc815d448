#pragma once

#include <memory>

#include "framework/game/game_component.hpp"
#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"
#include "game/progression/levels/unlock_requirement.hpp"

namespace game {

class AchievementCatalog;
class CarCatalog;
class DailyBonus;
class DailyRewardCalendar;
class GoalManager;
class Inventory;
class LevelCatalog;
class PrizePool;
class RankTable;
class UnlockTracker;

/// Owns the ten parts of the player's progression. They exist from `Initialize` on.
class ProfileRoot final : public GameComponent, public Singleton<ProfileRoot>, public IPersistable {
public:
    /// The name of the requirement that opens the races.
    static constexpr const char* kRaceRequirement = "races";

    explicit ProfileRoot(Game& game);
    ~ProfileRoot() override;

    static AchievementCatalog& Achievements() { return *Instance->achievements_; }
    static RankTable& Ranks() { return *Instance->ranks_; }
    static LevelCatalog& Levels() { return *Instance->levels_; }
    static UnlockTracker& Unlocks() { return *Instance->unlocks_; }
    static CarCatalog& Cars() { return *Instance->cars_; }
    static DailyBonus& Bonus() { return *Instance->bonus_; }
    static Inventory& Items() { return *Instance->items_; }
    static DailyRewardCalendar& Calendar() { return *Instance->calendar_; }
    static GoalManager& Goals() { return *Instance->goals_; }
    static game::PrizePool& PrizePool() { return *Instance->prizePool_; }

    AchievementCatalog& GetAchievements() const { return *achievements_; }
    RankTable& GetRanks() const { return *ranks_; }
    LevelCatalog& GetLevels() const { return *levels_; }
    UnlockTracker& GetUnlocks() const { return *unlocks_; }
    CarCatalog& GetCars() const { return *cars_; }
    DailyBonus& GetBonus() const { return *bonus_; }
    Inventory& GetItems() const { return *items_; }
    DailyRewardCalendar& GetCalendar() const { return *calendar_; }
    GoalManager& GetGoals() const { return *goals_; }
    game::PrizePool& GetPrizePool() const { return *prizePool_; }

    void Initialize() override;
    /// Lets go of every outside event. The parts themselves stay until the root is destroyed, since the
    /// scenes let go of them later in the shutdown.
    void Dispose() override;

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

    /// Works out again everything that follows from other saved values: unlocks, open packs, achievements.
    void Resync();

private:
    std::unique_ptr<CompletedLevelsRequirement> CreateRaceRequirement();
    void ReportAchievements();

    std::unique_ptr<AchievementCatalog> achievements_;
    std::unique_ptr<RankTable> ranks_;
    std::unique_ptr<LevelCatalog> levels_;
    std::unique_ptr<UnlockTracker> unlocks_;
    std::unique_ptr<CarCatalog> cars_;
    std::unique_ptr<DailyBonus> bonus_;
    std::unique_ptr<Inventory> items_;
    std::unique_ptr<DailyRewardCalendar> calendar_;
    std::unique_ptr<GoalManager> goals_;
    std::unique_ptr<game::PrizePool> prizePool_;
    Lifetime itemUsedLink_;
    Lifetime lifetime_;
};

}  // namespace game
