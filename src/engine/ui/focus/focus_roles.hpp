#pragma once

#include <vector>

#include "engine/input/controller_command.hpp"
#include "engine/ui/element_ref.hpp"

namespace engine {

/// Rows of cells for the controller to move through. Rows may differ in length and cells may be null.
using FocusGrid = std::vector<std::vector<WeakElement>>;

/// An element that moves the focus among its own parts, as a list does.
class IFocusLayer {
public:
    virtual ~IFocusLayer() = default;

    /// Answers true when the layer moved its focus; otherwise the focus may leave it. `repeat` counts up
    /// from 0 while the direction is held.
    virtual bool HandleNavigation(int /*dx*/, int /*dy*/, int /*repeat*/) { return false; }
    /// The element that should have the focus now. It may be a focus layer itself, or null.
    virtual UiElement* GetFocusedElement() = 0;
};

/// A screen or popup that can be navigated with a controller. GetFocusedElement is where the focus starts.
class IFocusGrid : public IFocusLayer {
public:
    /// Asked at every move, so the grid may change. Hidden and disabled cells are skipped.
    virtual FocusGrid GetGrid() = 0;
    /// A dialog: while nothing has the focus, as when no controller is connected, Enter and Space press the
    /// element where its focus starts, as they press a desktop dialog's default button.
    virtual bool IsDialog() const { return false; }
};

/// An element that answers Escape and the controller's B button. Children are asked before their parent.
class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    /// Answers true when nobody else should be asked.
    virtual bool HandleBack() = 0;
};

/// An element that sees controller buttons before the focus manager does.
class ICommandHandler {
public:
    virtual ~ICommandHandler() = default;
    /// Answers true when it took the command.
    virtual bool HandleCommand(ControllerCommand command, bool pressed) = 0;
};

}  // namespace engine
