/*
 * Turns image paths into content names, cutting at the last dot only: "maps/town.v2.png" becomes
 * "maps/town.v2".
 */
#include "game/core/level/content_path.hpp"

#include <stdexcept>

#include "base/strings.hpp"

namespace game {

std::string ContentPath::Normalize(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        throw std::runtime_error("the image '" + std::string(path) + "' has no extension");
    }
    return base::ReplaceAll(path.substr(0, dot), "\\", "/");
}

}  // namespace game
