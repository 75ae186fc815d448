#pragma once

#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/entities/controls/drive_action.hpp"
#include "game/prelude.hpp"

namespace game {

/// An invisible element that takes a controller's buttons for driving before the focus manager sees them:
/// all but up and down, which are left for the menus.
///
/// Whatever comes before it in the element tree hears the buttons first, so the level's bar, which pauses
/// with Start, must come before it.
class CommandRelay final : public UiElement, public ICommandHandler {
public:
    CommandRelay();

    /// With whether the button is down.
    Event<DriveAction, bool> Command;

    bool HandleCommand(ControllerCommand command, bool pressed) override;
};

}  // namespace game
