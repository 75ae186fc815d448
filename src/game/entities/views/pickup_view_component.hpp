#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/lifetime.hpp"
#include "framework/math/vector2.hpp"
#include "game/core/level/level_format.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class AnimatedSprite;
class SpriteNode;
}  // namespace engine

namespace game {

enum class PickupKind {
    None = 0,
    Coin = 1,  ///< the one that is counted
    Life = 2,
    Hint = 3,  ///< shows the way to the target
};

/// The frames of a pickup: the regions `prefix`_0 and onwards.
struct PickupFrames {
    std::string prefix;
    int count;
};

/// A pickup's spinning sprite and, at night, the glow beneath it.
class PickupViewComponent : public EntityComponent {
public:
    static constexpr ComponentKey Key{"PickupViewComponent"};
    /// How new coins look. `SeasonalVariant` sets this whenever it chooses a variant.
    static inline PickupFrames CoinFrames{"coin", 21};

    static PickupViewComponent& Add(Entity& entity, PickupKind kind) {
        return AddTo<PickupViewComponent>(entity, kind);
    }
    static void Remove(Entity& entity) { entity.Remove<PickupViewComponent>(); }

    static PickupKind KindFromName(std::string_view templateName);

    explicit PickupViewComponent(PickupKind kind);

    PickupKind GetKind() const { return kind_; }
    void SetKind(PickupKind kind) { kind_ = kind; }
    bool IsCoin() const { return kind_ == PickupKind::Coin; }

    Vector2 GetPosition() const;
    void SetPosition(float x, float y);
    bool IsVisible() const;
    void SetVisible(bool visible);
    /// Once, after the position is set: the level's spatial index files a node where it is then.
    void SetLayer(LevelLayer layer);

    void Dispose() override;

private:
    PickupKind kind_;
    std::shared_ptr<AnimatedSprite> sprite_;
    std::shared_ptr<SpriteNode> glow_;
    Lifetime lifetime_;
};

}  // namespace game
