/*
 * Starts the game with a repeatable random sequence and gives the progression cases short ways to
 * reach its global managers. It also builds level results and records without playing a level,
 * finds active goals by class, and simulates a crash or the passing of a day. The managers are
 * looked up on each call and never stored, so the helpers still work after the game has been
 * started anew.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/results/level_result.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/goals/goal_kinds.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/progression/wallet.hpp"
#include "support/game/game_fixture.hpp"

namespace game {

class Progression : public support::GameFixture {
protected:
    Progression() {
        // Seeded before Start, so that draws made while the game starts are repeatable too.
        RandomSource::Shared().Seed(7);
        Start();
    }

    static GameManager& Manager() { return *GameManager::Instance; }
    static Wallet& Purse() { return *Wallet::Instance; }
    static UserSaveSync& Sync() { return *UserSaveSync::Instance; }

    /// All of the current user's values.
    static Json Export() { return ParseJson(Sync().ExportUserSave(Sync().GetCurrentUserId())).value(); }

    /// What finishing the current level gave, perfectly or not.
    static LevelResult Finished(bool perfect) {
        // The run and the incident counter are blank, so the outcome rests on the two values
        // passed in: 5 with the perfect flag, or 3 without it.
        const LevelPlayState run;
        const IncidentCounter incidents;
        return LevelResult(run, incidents, perfect ? 5 : 3, perfect);
    }

    static void FinishPerfectly(int level) {
        // Adds the record and nothing more. Goals, packs and unlocks are not told, so a case that
        // needs them must report to them itself.
        Manager().GetLevelProgress().AddRecord(LevelRecord(level, 5, true));
    }

    /// The first active goal of that class.
    template <typename Kind>
    static std::shared_ptr<Kind> FindGoal() {
        // Takes the first match in list order, and a class derived from Kind matches as well. The
        // result is null if there is none, so callers that use it directly must have activated
        // such a goal.
        for (const auto& goal : ProfileRoot::Goals().GetActiveGoals()) {
            if (auto found = std::dynamic_pointer_cast<Kind>(goal)) return found;
        }
        return nullptr;
    }

    void Crash() {
        // Nothing is saved here on purpose: changes that the game has not stored by itself are
        // lost, which is how cases tell saved from unsaved state.
        Kill();
        Start();
    }

    void NextDay() { calendar.Advance(TimeSpan::FromDays(1)); }
};

}  // namespace game
