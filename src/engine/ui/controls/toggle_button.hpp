#pragma once

#include <string>

#include "base/subscription.hpp"
#include "engine/ui/controls/clickable_control.hpp"

namespace engine {

/// A button that flips a checked state with each click.
class ToggleButton : public ClickableControl {
public:
    explicit ToggleButton(std::string name = {});

    Event<ToggleButton&> Changed;
    /// One of these two follows Changed.
    Event<ToggleButton&> Checked;
    Event<ToggleButton&> Unchecked;

    bool IsChecked() const { return checked_; }
    /// Raises the same events as a click, but does not ask CanToggle.
    void SetChecked(bool checked);
    void Toggle();

protected:
    /// Overrides update their look first and call the base, which raises the events, last.
    virtual void OnCheckedChanged();
    virtual bool CanToggle() const { return true; }

    /// Unchecks the parent's other direct children of class T.
    template <class T>
    void UncheckSiblingsOfType() {
        if (!GetParent()) return;
        const auto siblings = GetParent()->GetChildren();  // a copy: their handlers may change the list
        for (const auto& sibling : siblings) {
            T* button = dynamic_cast<T*>(sibling.get());
            if (button && button != this) button->SetChecked(false);
        }
    }

private:
    bool checked_ = false;
    Subscription ownClick_;
};

}  // namespace engine
