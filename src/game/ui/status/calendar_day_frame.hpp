#pragma once

#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/prelude.hpp"

namespace game {

class Reward;

/// One reward with its amount: green and ticked when claimed, blue when it is today's, otherwise white.
class CalendarDayFrame final : public NinePatchPanel {
public:
    explicit CalendarDayFrame(const Reward& reward);

    static Color GetDayColor(const Reward& reward);
};

}  // namespace game
