/*
 * Flips a flag through the button's own subscription to its Click event and announces each real
 * change.
 */
#include "engine/ui/controls/toggle_button.hpp"

#include <utility>

namespace engine {

ToggleButton::ToggleButton(std::string name)
    : ClickableControl(std::move(name)), ownClick_(Click.Subscribe([this] { Toggle(); })) {}

void ToggleButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    // A handler may drop the last outside reference while the events are still being raised.
    const UiElementPtr self = KeepAlive();
    checked_ = checked;
    OnCheckedChanged();
}

void ToggleButton::Toggle() {
    if (CanToggle()) SetChecked(!checked_);
}

void ToggleButton::OnCheckedChanged() {
    Changed.Raise(*this);
    (checked_ ? Checked : Unchecked).Raise(*this);
}

}  // namespace engine
