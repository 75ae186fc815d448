/*
 * Adds the backdrop in the base constructor, so it is already there when a derived popup adds its
 * own children.
 */
#include "game/ui/bases/popup_base.hpp"

#include <utility>

#include "game/ui/style/backdrop.hpp"

namespace game {

PopupBase::PopupBase(std::string name, float dim) : UiElement(std::move(name)) {
    AddDimBackground(dim);
}

void PopupBase::RequestClose() {
    Closed.Raise(*this);
}

void PopupBase::AddDimBackground(float opacity) {
    CoverScreen(*this, opacity);
}

}  // namespace game
