#pragma once

#include "framework/game/game_component.hpp"

namespace framework {

class GraphicsDevice;

/// A component that also draws.
class DrawableGameComponent : public GameComponent {
public:
    using GameComponent::GameComponent;

    /// Calls LoadContent.
    void Initialize() override { LoadContent(); }
    /// Calls UnloadContent.
    void Dispose() override { UnloadContent(); }
    virtual void Draw(const GameTime& /*gameTime*/) {}

    GraphicsDevice& GetGraphicsDevice() const;
    /// Whether Draw is called.
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

protected:
    virtual void LoadContent() {}
    virtual void UnloadContent() {}

private:
    bool visible_ = true;
};

}  // namespace framework
