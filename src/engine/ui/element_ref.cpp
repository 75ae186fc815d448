/*
 * Takes the element's life token, whose expiry makes the link read as null.
 */
#include "engine/ui/element_ref.hpp"

#include "engine/ui/ui_element.hpp"

namespace engine {

WeakElement::WeakElement(UiElement* element) : element_(element) {
    if (element) life_ = element->GetLifeToken();
}

}  // namespace engine
