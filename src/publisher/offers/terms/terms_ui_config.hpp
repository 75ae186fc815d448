#pragma once

#include <optional>

#include "framework/graphics/image.hpp"
#include "publisher/offers/support/nine_patch.hpp"

namespace offers {

class ResourceBundle;

/// The colours and pictures of the terms screen. Whatever is absent keeps the host's own look. The intro
/// colours and the link button's colour and picture have no part on the screen to go to; an application
/// may still set them, and they are kept.
struct TermsUIConfig {
    std::optional<Color> introTitleColor;
    std::optional<Color> introTextColor;
    std::optional<Color> labelColor;
    std::optional<Color> acceptButtonTextColor;
    std::optional<Color> acceptButtonDisabledTextColor;
    std::optional<Color> declineButtonTextColor;
    std::optional<Color> linkButtonTextColor;
    std::optional<Color> ageEditTextColor;
    std::optional<Color> textOutlineColor;
    std::optional<NinePatchImage> acceptButtonBackgroundImage;
    std::optional<NinePatchImage> acceptButtonDisabledBackgroundImage;
    std::optional<NinePatchImage> declineButtonBackgroundImage;
    std::optional<NinePatchImage> linkButtonBackgroundImage;
    std::optional<NinePatchImage> ageEditTextBackgroundImage;
    std::optional<NinePatchImage> backgroundImage;
    std::optional<Image> seekBarThumbImage;
    std::optional<NinePatchImage> seekBarProgressMinimumImage;
    std::optional<NinePatchImage> seekBarProgressMaximumImage;

    static TermsUIConfig CreateDefault(const ResourceBundle& bundle);
};

}  // namespace offers
