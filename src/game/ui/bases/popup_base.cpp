#include "game/ui/bases/popup_base.hpp"

#include <utility>

#include "engine/ui/controls/color_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

PopupBase::PopupBase(std::string name, float dim) : UiElement(std::move(name)) {
    AddDimBackground(dim);
}

void PopupBase::RequestClose() {
    Closed.Raise(*this);
}

void PopupBase::AddDimBackground(float opacity) {
    SetSize(ScreenSize());
    const auto backdrop = Add<ColorPanel>();
    backdrop->SetSize(GetSize());
    backdrop->SetColor(UiStyle::Shade);
    backdrop->SetOpacity(opacity);
}

}  // namespace game
