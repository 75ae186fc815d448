#pragma once

#include "base/singleton.hpp"
#include "framework/game/game_component.hpp"
#include "game/prelude.hpp"

namespace game {

/// A component with one instance, which only answers calls and events and so gets no updates.
template <class T>
class PassiveComponent : public GameComponent, public Singleton<T> {
protected:
    explicit PassiveComponent(Game& game) : GameComponent(game) { SetEnabled(false); }
};

}  // namespace game
