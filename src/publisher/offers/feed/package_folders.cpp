#include "publisher/offers/feed/package_folders.hpp"

#include <algorithm>

#include "base/data_folder.hpp"

namespace offers {
namespace {

constexpr std::size_t kLongestId = 128;

std::filesystem::path GetInterstitialsFolder() {
    return DataFolder::Get() / "cache" / "interstitials";
}

}  // namespace

bool IsSafeOfferId(std::string_view identifier) {
    const auto isNameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    };
    return !identifier.empty() && identifier.size() <= kLongestId &&
           std::ranges::all_of(identifier, isNameCharacter) && identifier.front() != '.' &&
           identifier.back() != '.';
}

std::filesystem::path GetInterstitialPageFolder(std::string_view identifier) {
    if (!IsSafeOfferId(identifier)) return {};
    return GetInterstitialsFolder() / "pages" / std::string(identifier);
}

std::filesystem::path GetInterstitialArchiveFile(std::string_view identifier) {
    if (!IsSafeOfferId(identifier)) return {};
    return GetInterstitialsFolder() / "archives" / (std::string(identifier) + ".zip");
}

}  // namespace offers
