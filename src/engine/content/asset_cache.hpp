#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prelude.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Serves assets that stay loaded for good, by names in any case. The game's own content manager keeps them.
class AssetCache : public GameComponent {
public:
    explicit AssetCache(Game& game);

    /// Throws `ContentLoadError`.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) {
        return content_.Load<T>(ToKey(name));
    }

private:
    static std::string ToKey(std::string_view name);

    ContentManager& content_;
};

}  // namespace engine
