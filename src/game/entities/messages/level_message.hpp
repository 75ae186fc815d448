#pragma once

#include <string>
#include <string_view>

#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace game {

/// One line that is shown to the player for a while during a level. The builders translate the text.
struct LevelMessage {
    /// An atlas region; empty for none.
    std::string icon;
    std::string text;
    TimeSpan duration;

    /// The stage of the current level that begins: "1/3  Park in the marked bay".
    /// Both throw `std::out_of_range` when the level has no such stage.
    static LevelMessage ForCaption(int index);
    /// The same line, briefly, for a stage that is done.
    static LevelMessage ForCaptionShort(int index);
    /// Something that the player has earned.
    static LevelMessage ForLabel(std::string_view textKey);
    /// Progress with a goal.
    static LevelMessage ForGoal(bool completed, std::string_view titleKey, std::string_view detailKey);
    /// Two reminders of what a level is about.
    static LevelMessage FirstNotice();
    static LevelMessage SecondNotice();
};

}  // namespace game
