#pragma once

#include <string>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A window that covers the screen and dims what is behind it (the backdrop is its first child).
/// A popup never closes itself: it raises Closed, and its opener closes it through the UI host.
class PopupBase : public UiElement {
public:
    static constexpr float kDefaultDim = 0.9f;

    explicit PopupBase(std::string name, float dim = kDefaultDim);

    Event<PopupBase&> Closed;

    void RequestClose();

private:
    void AddDimBackground(float opacity);
};

}  // namespace game
