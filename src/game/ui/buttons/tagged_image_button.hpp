#pragma once

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// An image button that stands for something of its owner's, kept with SetTag and read with GetTag.
class TaggedImageButton final : public ImageButton {
public:
    using ImageButton::ImageButton;
};

}  // namespace game
