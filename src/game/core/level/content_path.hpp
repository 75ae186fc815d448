#pragma once

#include <string>
#include <string_view>

namespace game {

struct ContentPath {
    /// An image's path as a content name: "maps\town.png" is "maps/town". Throws when it has no extension.
    static std::string Normalize(std::string_view path);
};

}  // namespace game
