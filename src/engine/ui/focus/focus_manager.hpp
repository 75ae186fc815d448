#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.hpp"
#include "engine/prelude.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/focus/grid_search.hpp"

namespace engine {

class RectangleNode;
class UiHost;

/// Keyboard and controller navigation: keeps one focused element under a highlight frame, clicks it on
/// Enter or Space and hands Back to the elements.
///
/// The focus only exists while a controller is connected, because otherwise it would take the arrow keys
/// away from driving. Back always works, and so do Enter and Space on a dialog.
class FocusManager {
public:
    explicit FocusManager(UiHost& owner);

    /// Binds the keys and starts following the controller's connection.
    void Initialize();
    void Dispose();

    UiElement* GetFocused() const { return focused_.Get(); }
    const RectangleNode& GetHighlight() const { return *highlight_; }
    void SetNavigationEnabled(bool enabled);

    /// Looks for the grid that should have the focus now. Nothing changes if it has it already.
    void Refresh();
    /// Focuses whatever the innermost focus layer now names as its focused element.
    void ResetToLayer();
    void OnElementShown(UiElement& element);
    void OnElementHidden(UiElement& element);
    bool HandleCommand(ControllerCommand command, bool pressed, int repeat);
    /// Moves the frame to where the focused element is now.
    void UpdateHighlight();

private:
    bool OnArrow(GridOffset direction, bool pressed, int repeat);
    bool OnEnter(bool pressed);
    /// Without a focus, Enter presses the top dialog's default element.
    bool PressDialogDefault(bool pressed);
    bool OnBackKey(bool pressed);
    void Navigate(GridOffset direction, int repeat);
    void FocusOrEnter(UiElement* element);
    void SetFocused(UiElement* element);
    void PlaceHighlight();
    void ClearLayers();
    bool HasLayers();

    UiHost& owner_;
    std::shared_ptr<RectangleNode> highlight_;
    /// The grid first, then the layers entered from it.
    std::vector<WeakElement> layers_;
    WeakElement focused_;
    bool navigationEnabled_ = false;
    Lifetime lifetime_;
};

}  // namespace engine
