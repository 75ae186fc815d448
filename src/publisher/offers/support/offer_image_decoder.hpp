#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/graphics/image.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// The longest side of a downloaded picture that is decoded at all.
inline constexpr int kLargestOfferImageSide = 2048;

/// A WebP picture, premultiplied like every other image. Its size is read before any pixel is made; nothing
/// for a damaged file or one above the limit.
std::optional<Image> ImageWithWebPData(std::string_view bytes, int maxSide = kLargestOfferImageSide);
/// The same for a file; nothing for one that is missing or unreadable.
std::optional<Image> ImageWithContentsOfWebPFile(const std::filesystem::path& path,
                                                 int maxSide = kLargestOfferImageSide);

/// A downloaded picture: WebP when the content type says `webp` (as it is spelled), else PNG or JPEG.
/// Null when it cannot be decoded.
std::shared_ptr<const Image> DecodeOfferImage(std::string_view bytes, std::string_view contentType);

}  // namespace offers
