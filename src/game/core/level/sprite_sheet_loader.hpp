#pragma once

#include <optional>
#include <vector>

#include "game/core/level/object_template.hpp"

namespace pugi {
class xml_node;
}

namespace game {

/// Reads the two template files. Both readers answer nothing when the root is another file's, and throw an
/// error that names the template when one is malformed.
class SpriteSheetLoader {
public:
    static std::optional<std::vector<SpriteTemplate>> ReadSprites(pugi::xml_node root);
    /// All the objects, then all the trailers.
    static std::optional<std::vector<ObjectTemplate>> ReadObjects(pugi::xml_node root);
};

}  // namespace game
