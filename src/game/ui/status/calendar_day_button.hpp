#pragma once

#include <memory>

#include "game/ui/buttons/styled_button.hpp"

namespace game {

class Reward;

/// A day of the reward calendar, marked when it can be claimed. Its tag is its `std::shared_ptr<Reward>`.
class CalendarDayButton final : public StyledButton {
public:
    explicit CalendarDayButton(std::shared_ptr<Reward> reward);

    /// Does nothing on a day that has no marker.
    void SetMarkerVisible(bool visible);

private:
    UiElementPtr marker_;
};

}  // namespace game
