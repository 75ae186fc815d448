#pragma once

#include "base/time_span.hpp"
#include "framework/prelude.hpp"

namespace framework {

class Game;

/// A part of the game that the Game owns, initialises, updates and disposes, all in the order added.
class GameComponent {
public:
    explicit GameComponent(Game& game) : game_(game) {}
    GameComponent(const GameComponent&) = delete;
    GameComponent& operator=(const GameComponent&) = delete;
    virtual ~GameComponent() = default;

    /// Called once, when all the components of the game's constructor exist.
    virtual void Initialize() {}
    virtual void Update(const GameTime& /*gameTime*/) {}
    /// Called once at shutdown, while every other component still exists; they are destroyed afterwards, in
    /// reverse. After a failed start it is called without Initialize having been.
    virtual void Dispose() {}

    Game& GetGame() const { return game_; }
    /// Whether Update is called.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    Game& game_;
    bool enabled_ = true;
};

}  // namespace framework
