#pragma once

#include "engine/ui/controls/check_box.hpp"

namespace engine {

/// A check box that a click can only turn on, which turns off the other radio buttons of its parent.
class RadioButton : public CheckBox {
public:
    using CheckBox::CheckBox;

    void UncheckSiblings() { UncheckSiblingsOfType<RadioButton>(); }

protected:
    bool CanToggle() const override { return !IsChecked(); }
    void OnCheckedChanged() override;
    UiElementPtr CreateInstance() const override;
};

}  // namespace engine
