#pragma once

#include <functional>

#include "framework/math/vector2.hpp"
#include "game/prelude.hpp"

namespace game {

class CarController;
class LevelPlayState;

/// Moves a run's view so that it looks ahead of the current car, keeps the car on the screen and never shows
/// anything outside the level. It follows from its construction until `Dispose`; the run must outlive that.
class CameraController {
public:
    /// Turns the present view centre into the next one.
    using PositionFilter = std::function<Vector2(Vector2)>;

    explicit CameraController(LevelPlayState& playState);
    ~CameraController();
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    /// Stops following the run. Nothing else may be called afterwards.
    void Dispose();

    /// Replaces the following of the car, also while the run is paused. The level's bounds still hold.
    /// A filter may replace or clear itself.
    void SetPositionFilter(PositionFilter filter) { filter_ = std::move(filter); }
    const PositionFilter& GetPositionFilter() const { return filter_; }
    bool HasPositionFilter() const { return filter_ != nullptr; }

    bool IsFrozen() const { return frozen_; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }

    void Update();

    // The steps of an update. Each answers a new view centre.
    Vector2 ComputeTarget(Vector2 current);
    Vector2 LookAhead(Vector2 carPosition, const CarController& car);
    Vector2 Smooth(Vector2 current, Vector2 target, const CarController& car);
    static Vector2 KeepCarInView(Vector2 view, const CarController& car);
    static Vector2 LimitToLevelBounds(Vector2 view, const LevelPlayState& playState);

private:
    void OnStepped();
    void OnFrameTick();

    LevelPlayState* playState_;
    PositionFilter filter_;
    bool reversing_ = false;
    bool frozen_ = false;
    bool snapNext_ = true;
    Lifetime lifetime_;
};

}  // namespace game
