#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.hpp"
#include "game/core/save/persistable.hpp"
#include "game/progression/goals/contact_info.hpp"
#include "game/progression/goals/goal_condition.hpp"
#include "game/progression/goals/goal_level_index.hpp"

namespace game {

class GoalNavigationVisitor;
class LevelResult;
class GoalProgressVisitor;

/// The goals of the day: draws them, advances them from the game's reports, and pays them.
class GoalManager final : public IPersistable {
public:
    using Goals = std::vector<std::shared_ptr<GoalCondition>>;

    GoalManager();
    ~GoalManager() override;
    void Initialize();
    /// Lets go of the navigation and the level index; the goals can no longer be pursued after it.
    void Dispose();

    /// The list, or the state of a goal in it, has changed.
    Event<> Changed;
    /// Answers to `Pursue`. Level 0 means that no level will do.
    Event<int> LevelRequested;
    Event<const std::string&> ScreenRequested;
    /// A report during a run has advanced this goal.
    Event<const GoalCondition&> GoalProgressed;

    const Goals& GetActiveGoals() const { return active_; }
    bool HasClaimable() const;

    /// Draws new goals if a new day has begun. Unclaimed ones are lost, even if they are done. On the same
    /// day it only swaps a goal that this machine cannot meet, such as one brought by a save from another,
    /// for a new one.
    void RefreshIfDue();
    /// Pays a goal, takes it off the list and saves. Ignores one that is not listed; whether it is done is
    /// for the caller to check.
    void Claim(GoalCondition& goal);
    void Pursue(GoalCondition& goal);

    // Reports from the game.
    void ReportContact(const ContactInfo& contact);
    /// The pickups collected so far in this run.
    void ReportRunPickups(int count);
    /// Lives given back.
    void ReportAmount(int amount);
    /// The current level has been finished.
    void ReportLevelCompleted(const LevelResult& result);
    void ReportItemUsed(ItemKind itemKind);
    void ResetRun();

    int PickByCategory(VehicleColor category) const { return levelIndex_.PickByCategory(category); }
    int PickByGroup(VehicleClass group) const { return levelIndex_.PickByGroup(group); }
    int PickWithCountAtLeast(int count) const { return levelIndex_.PickWithCountAtLeast(count); }
    int PickMarked() const { return levelIndex_.PickMarked(); }
    int PickNamed() const { return levelIndex_.PickNamed(); }

    /// Draws new goals now.
    void Refill();
    /// Developer tool: offers every goal of the pool.
    void ActivateAll();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    static Goals BuildPool();
    static int GetDailyGoalCount();
    void Offer(Goals goals);
    void ReplaceUnreachable();
    void ApplyVisitor(GoalVisitor&& visitor);
    void ApplyProgress(GoalProgressVisitor&& visitor);

    Goals active_;
    std::unique_ptr<GoalNavigationVisitor> navigation_;
    GoalLevelIndex levelIndex_;
    DateTime refreshDate_;
    Lifetime lifetime_;
};

}  // namespace game
