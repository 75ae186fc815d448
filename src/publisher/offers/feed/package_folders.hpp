#pragma once

#include <filesystem>
#include <string_view>

#include "publisher/offers/prelude.hpp"

// Where the interstitial pages of offers are kept. An offer's identifier names its files, so only a plain
// name may do that: letters, digits, `-`, `_` and dots that neither start nor end it.
namespace offers {

bool IsSafeOfferId(std::string_view identifier);

/// The folder of the unpacked page; empty for an identifier that is not safe.
std::filesystem::path GetInterstitialPageFolder(std::string_view identifier);
/// The downloaded archive; empty for an identifier that is not safe.
std::filesystem::path GetInterstitialArchiveFile(std::string_view identifier);

}  // namespace offers
