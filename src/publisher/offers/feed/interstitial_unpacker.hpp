#pragma once

#include <cstddef>
#include <filesystem>

#include "publisher/offers/prelude.hpp"

namespace offers {

/// Limits on an interstitial page's archive, which comes from outside.
struct UnpackLimits {
    std::size_t entries = 256;
    /// The bytes really inflated, for all entries together.
    std::size_t totalBytes = std::size_t{32} << 20;
};

/// Unpacks a zip archive into `directory`, which must not exist yet. Everything lands in a temporary folder
/// beside it that is renamed when all is well, so the directory either exists whole or not at all. Any
/// name that is absolute or climbs out, any link, a broken entry, a wrong checksum or too much data fails
/// the whole archive.
bool UnzipInterstitialData(const std::filesystem::path& archive, const std::filesystem::path& directory,
                           const UnpackLimits& limits = {});

}  // namespace offers
