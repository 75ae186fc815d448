#pragma once

#include "base/event.hpp"
#include "base/singleton.hpp"
#include "framework/game/game_component.hpp"
#include "game/prelude.hpp"

namespace game {

/// Lets an object that is no component do something in every update.
class FrameTickService final : public GameComponent, public Singleton<FrameTickService> {
public:
    explicit FrameTickService(Game& game) : GameComponent(game) {}

    Event<const GameTime&> Tick;

    void Update(const GameTime& gameTime) override { Tick.Raise(gameTime); }
};

}  // namespace game
