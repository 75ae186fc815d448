/*
 * Translates controller commands into driving actions and raises them as an event, for presses and
 * releases alike. A command without an action is reported as not handled and raises nothing.
 */
#include "game/entities/controls/command_relay.hpp"

#include <optional>

namespace game {
namespace {

std::optional<DriveAction> ActionOf(ControllerCommand command) {
    switch (command) {
        case ControllerCommand::Accept: return DriveAction::Forward;
        case ControllerCommand::Back: return DriveAction::Back;
        case ControllerCommand::ButtonX: return DriveAction::CarButton;
        // Several buttons may share an action, and the event does not tell which was used.
        case ControllerCommand::ButtonY:
        case ControllerCommand::Select:
        case ControllerCommand::Pause: return DriveAction::Action;
        case ControllerCommand::LeftShoulder:
        case ControllerCommand::RightShoulder: return DriveAction::Boost;
        case ControllerCommand::Left: return DriveAction::Left;
        case ControllerCommand::Right: return DriveAction::Right;
        default: return std::nullopt;
    }
}

}  // namespace

CommandRelay::CommandRelay() : UiElement("CommandRelay") {
    SetSize(1, 1);
}

bool CommandRelay::HandleCommand(ControllerCommand command, bool pressed) {
    const std::optional<DriveAction> action = ActionOf(command);
    if (!action) return false;
    // Holding and letting go of the right shoulder raises `Boost` with true, then with false;
    // listeners must end the action themselves.
    Command.Raise(*action, pressed);
    return true;
}

}  // namespace game
