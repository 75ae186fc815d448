#include "engine/ui/controls/radio_button.hpp"

namespace engine {

void RadioButton::OnCheckedChanged() {
    if (IsChecked()) UncheckSiblings();
    CheckBox::OnCheckedChanged();
}

UiElementPtr RadioButton::CreateInstance() const {
    return std::make_shared<RadioButton>();
}

}  // namespace engine
