#pragma once

#include <memory>

#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageButton;
class Label;
}  // namespace engine

namespace game {

/// A plain panel of controls for a race that has ended, with its outcome in the middle.
class RunControlPanel : public UiElement {
public:
    static constexpr int kModeWon = 1;
    static constexpr int kModeLost = 2;

    RunControlPanel();

    /// Raised by every button but the one that uploads the drive, and before the next two.
    Event<RunControlPanel&> Dismissed;
    /// Race again.
    Event<> SecondAction;
    /// Go to the menu.
    Event<> FourthAction;

    /// Any other mode empties the text.
    void SetMode(int mode);

private:
    void DismissWith(Event<>& action);

    std::shared_ptr<ImageButton> endRunButton_;
    std::shared_ptr<Label> status_;
};

}  // namespace game
