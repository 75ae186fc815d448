#pragma once

#include <string_view>

#include "engine/ui/controls/nine_patch_radio_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// One of a set of choices: a large picture above a caption.
class IconCaptionButton final : public NinePatchRadioButton {
public:
    IconCaptionButton(std::string_view iconRegion, std::string_view captionKey);
};

}  // namespace game
