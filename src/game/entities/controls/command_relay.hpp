#pragma once

#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/entities/controls/drive_action.hpp"
#include "game/prelude.hpp"

namespace game {

class IDriveRun;

/// An invisible element that takes a controller's buttons for driving before the focus manager sees them.
/// While the run is paused it leaves them to the menus.
class CommandRelay final : public UiElement, public ICommandHandler {
public:
    explicit CommandRelay(const IDriveRun& run);

    /// With whether the button is down.
    Event<DriveAction, bool> Command;

    bool HandleCommand(ControllerCommand command, bool pressed) override;

private:
    const IDriveRun& run_;
};

}  // namespace game
