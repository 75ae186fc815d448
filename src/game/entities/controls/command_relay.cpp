#include "game/entities/controls/command_relay.hpp"

#include <optional>

#include "game/entities/controls/drive_run.hpp"

namespace game {
namespace {

std::optional<DriveAction> ActionOf(ControllerCommand command) {
    switch (command) {
        case ControllerCommand::Accept: return DriveAction::Forward;
        case ControllerCommand::Back: return DriveAction::Back;
        case ControllerCommand::ButtonX: return DriveAction::CarButton;
        case ControllerCommand::ButtonY:
        case ControllerCommand::Select: return DriveAction::Action;
        case ControllerCommand::LeftShoulder:
        case ControllerCommand::RightShoulder: return DriveAction::Boost;
        case ControllerCommand::Left: return DriveAction::Left;
        case ControllerCommand::Right: return DriveAction::Right;
        default: return std::nullopt;  // Start is left for the top bar, which pauses
    }
}

}  // namespace

CommandRelay::CommandRelay(const IDriveRun& run) : UiElement("CommandRelay"), run_(run) {
    SetSize(1, 1);
}

bool CommandRelay::HandleCommand(ControllerCommand command, bool pressed) {
    const std::optional<DriveAction> action = ActionOf(command);
    if (!action || run_.IsPaused()) return false;
    Command.Raise(*action, pressed);
    return true;
}

}  // namespace game
