#pragma once

#include <memory>

#include "game/core/level/object_template.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class SpriteNode;
}

namespace game {

/// The sprite of a decoration.
class EntityView : public EntityComponent {
public:
    static constexpr ComponentKey Key{"EntityView"};
    /// Replaces a car view too.
    static EntityView& Add(Entity& entity, const SpriteTemplate& definition);
    static void Remove(Entity& entity) { entity.Remove<EntityView>(); }

    /// Throws `ContentLoadError` when the template's image is missing.
    explicit EntityView(const SpriteTemplate& definition);

    SpriteNode& GetNode() const { return *sprite_; }

    float GetOpacity() const;
    void SetOpacity(float opacity);
    bool IsVisible() const;
    void SetVisible(bool visible);
    /// Once, after the node is placed: the level's spatial index files a node where it is then.
    void SetLayer(LevelLayer layer);

    void Dispose() override;

private:
    std::shared_ptr<SpriteNode> sprite_;
};

}  // namespace game
