#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/lifetime.hpp"
#include "game/physics/effects/floating_text_particle.hpp"

namespace engine {
class UiElement;
}

namespace game {

class CameraController;
class CarController;
class LevelPlayState;

/// The moments of a run at which the game takes the camera over: the way to a coin, the change to another car
/// and the praise for a parked one. Meanwhile a cover keeps fingers off the controls.
/// Make it after the run has started, and destroy it before the run stops.
class CameraDirector {
public:
    CameraDirector(LevelPlayState& run, CameraController& camera, UiElement& root);
    ~CameraDirector();

    bool IsBusy() const;
    /// The visible coin nearest to the centre of the view, and no farther from it than the level's first
    /// coin.
    std::optional<Vector2> FindTarget() const;
    /// Goes there, waits, comes back and calls `done`.
    void Visit(Vector2 target, std::function<void()> done);

private:
    void OnCarSelected();
    void OnCarParked(const CarController& car);
    void ShowCelebration();
    void OnCelebrationDone();
    void Move(Vector2 from, Vector2 to, TimeSpan duration);
    void EndMove();
    void ShowBlocker();

    LevelPlayState& run_;
    CameraController& camera_;
    std::shared_ptr<UiElement> blocker_;
    FloatingTextParticle floatingLabel_;
    /// Percent.
    int celebrationChance_;
    bool celebrationPending_ = false;
    bool panDeferred_ = false;
    Lifetime lifetime_;
};

}  // namespace game
