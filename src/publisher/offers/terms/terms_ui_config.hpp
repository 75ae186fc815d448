#pragma once

#include <optional>

#include "framework/graphics/image.hpp"
#include "publisher/offers/support/nine_patch.hpp"

namespace offers {

class ResourceBundle;

/// The colours and pictures of the terms screen. Whatever is absent keeps the host's own look.
struct TermsUIConfig {
    std::optional<Color> labelColor;
    std::optional<Color> acceptButtonTextColor;
    std::optional<Color> acceptButtonDisabledTextColor;
    std::optional<Color> declineButtonTextColor;
    std::optional<Color> ageEditTextColor;
    std::optional<Color> textOutlineColor;
    std::optional<NinePatchImage> acceptButtonBackgroundImage;
    std::optional<NinePatchImage> acceptButtonDisabledBackgroundImage;
    std::optional<NinePatchImage> declineButtonBackgroundImage;
    std::optional<NinePatchImage> ageEditTextBackgroundImage;
    std::optional<NinePatchImage> backgroundImage;
    std::optional<Image> seekBarThumbImage;
    std::optional<NinePatchImage> seekBarProgressMinimumImage;
    std::optional<NinePatchImage> seekBarProgressMaximumImage;

    static TermsUIConfig CreateDefault(const ResourceBundle& bundle);
};

}  // namespace offers
