#pragma once

#include <memory>
#include <string_view>

#include "engine/prelude.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// Where the atlas manager gets its textures from. Names are content paths without a suffix, in any case.
class ITextureSource {
public:
    virtual ~ITextureSource() = default;

    virtual std::shared_ptr<Texture2D> LoadTexture(std::string_view name) = 0;
    virtual void UnloadTexture(std::string_view name) = 0;
};

}  // namespace engine
