#pragma once

#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

class GoalCondition;

/// One goal: what to do, how far along it is, what it pays, and a button to claim it or to go and do it.
class GoalEntryPanel final : public UiElement {
public:
    explicit GoalEntryPanel(const GoalCondition& goal);

    Event<> ClaimClicked;
    Event<> GoClicked;

private:
    void AddButton(const GoalCondition& goal);
};

}  // namespace game
