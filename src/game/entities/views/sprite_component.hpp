#pragma once

#include <memory>
#include <string_view>

#include "game/entities/entity.hpp"

namespace engine {
class SpriteNode;
}

namespace game {

/// The level's background, centred on the origin, and the tint that night, desert or storm lay over the view.
class SpriteComponent : public EntityComponent {
public:
    static constexpr ComponentKey Key{"SpriteComponent"};
    static SpriteComponent& Add(Entity& entity, std::string_view image) {
        return AddTo<SpriteComponent>(entity, image);
    }
    static void Remove(Entity& entity) { entity.Remove<SpriteComponent>(); }

    /// A sprite that multiplies the whole screen by the region's colours, wherever the camera is.
    /// It belongs in `LevelLayer::Tint`.
    static std::shared_ptr<SpriteNode> CreateTintOverlay(std::string_view regionName);

    /// `image` is a content name without extension. Throws `ContentLoadError`.
    explicit SpriteComponent(std::string_view image);

    SpriteNode& GetNode() const { return *sprite_; }
    /// Null in plain daylight.
    SpriteNode* GetOverlay() const { return overlay_.get(); }

    void Dispose() override;

private:
    std::shared_ptr<SpriteNode> sprite_;
    std::shared_ptr<SpriteNode> overlay_;
};

}  // namespace game
