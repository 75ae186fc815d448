#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_radio_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// One of a set of choices: an icon followed by a text or a picture. `GetTag<int>()` says which.
class OptionButton final : public NinePatchRadioButton {
public:
    OptionButton();

    static std::shared_ptr<OptionButton> CreateWithText(std::string_view iconRegion, std::string_view textKey,
                                                        int tag);
    static std::shared_ptr<OptionButton> CreateWithImage(std::string_view iconRegion,
                                                         std::string_view imageRegion, int tag);

    /// Comes before AddText or AddImage.
    void SetIcon(std::string_view iconRegion, int tag);
    void AddText(std::string_view textKey);
    void AddImage(std::string_view imageRegion);
    const std::shared_ptr<ImageElement>& GetIcon() const { return icon_; }

private:
    std::shared_ptr<ImageElement> icon_;
};

}  // namespace game
