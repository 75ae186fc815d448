#pragma once

#include "base/random_source.hpp"
#include "game/level/race/run_choice.hpp"

namespace game {

/// The race that the player is about to enter: its stake, and a level of that stake's set.
class RunSettings {
public:
    /// Null until one is chosen. It is one of the `LevelRunManager`'s options.
    const RunChoice* GetChoice() const { return choice_; }
    void SetChoice(const RunChoice* choice) { choice_ = choice; }

    /// From 1.
    int GetLevelNumber() const { return levelNumber_; }
    void SetLevelNumber(int number) { levelNumber_ = number; }
    /// Draws a level of the choice's set.
    void Randomize() { levelNumber_ = RandomSource::Shared().Next(choice_ ? choice_->levelCount : 0) + 1; }
    void Reset() { levelNumber_ = 1; }

private:
    const RunChoice* choice_ = nullptr;
    int levelNumber_ = 1;
};

}  // namespace game
