#pragma once

#include <optional>

#include "framework/graphics/image.hpp"
#include "framework/math/vector2.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

class ResourceBundle;

/// A picture whose edges keep their size while its middle is stretched.
struct NinePatchImage {
    Image image;
    /// Left and right, top and bottom; in points.
    Vector2 caps;
};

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
