#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/core/level/level_format.hpp"
#include "game/prelude.hpp"

namespace game {

/// One placed object. Positions are in display units.
struct LevelObjectRecord {
    std::string name;          ///< the entity's name; empty when the file gives none
    std::string templateName;  ///< the name, when the file gives none
    LevelObjectKind kind = LevelObjectKind::Decoration;
    LevelLayer layer = LevelLayer::Background;
    float x = 0;
    float y = 0;
    float rotation = 0;  ///< degrees
    float scale = 1;
    bool visible = true;
    int variant = 0;  ///< 1 animates a decoration
};

struct LevelObjectKinds {
    /// Unknown for any text that names no kind.
    static LevelObjectKind Parse(std::string_view text);
};

/// A condition or an action of a trigger.
struct TriggerEntry {
    std::string type;
    std::string argument1;
    std::string argument2;
};

/// A level's rule: when all its conditions hold, its actions run.
struct LevelTrigger {
    std::string name;
    bool enabled = true;  ///< true: fires once; false: fires at every step while it holds
    std::vector<TriggerEntry> conditions;
    std::vector<TriggerEntry> actions;
};

/// A wall, a bay, a stop line or the path of a traffic lane.
struct LevelShape {
    std::string name;
    std::string type;
    std::vector<Vector2> points;
};

/// A traffic lane along the one shape of its name.
struct LevelArea {
    std::string shapeName;
    std::string text;  ///< the category of its cars
    int value = 0;     ///< the spawn interval, in hundredths of a second
};

/// One stage of a level.
struct LevelCaption {
    std::string text;  ///< a translation key
    int value = 0;     ///< the money it pays
};

}  // namespace game
