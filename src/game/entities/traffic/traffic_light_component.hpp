#pragma once

#include <span>
#include <string_view>

#include "base/event.hpp"
#include "base/time_span.hpp"
#include "framework/math/vector2.hpp"
#include "game/entities/entity.hpp"
#include "game/physics/body_owner.hpp"

namespace game {

class StopLineBodyComponent;
class TrafficLightView;

/// The event that a run raises after each fixed step, with the level's clock.
using StepEvent = Event<const GameTime&>;

// The lamps come first, as the tables of phases name them; there are only a few phases.
struct TrafficLightPhase {  // NOLINT(clang-analyzer-optin.performance.Padding)
    /// The duration of a phase that never ends.
    static constexpr TimeSpan kFinal = TimeSpan::Max();

    bool green = false;
    bool amber = false;
    bool red = false;
    bool blink = false;
    TimeSpan duration;
    /// Crossing the line now counts against the player.
    bool violation = false;
};

/// The phases of a traffic light: either a road cycle of ten seconds on the level's clock, which stands still
/// while the run is paused, or a race's start sequence (red, amber, green for good) on frame time.
class TrafficLightComponent : public EntityComponent, public FixtureFilter {
public:
    static constexpr ComponentKey Key{"TrafficLightComponent"};
    static TrafficLightComponent& Add(Entity& entity, StopLineBodyComponent& stopLine, TrafficLightView& view,
                                      std::string_view typeName, StepEvent& clockSource, bool startSequence) {
        return AddTo<TrafficLightComponent>(entity, stopLine, view, typeName, clockSource, startSequence);
    }
    static void Remove(Entity& entity) { entity.Remove<TrafficLightComponent>(); }

    /// The shape's type says whether a road cycle starts on blinking green or on red.
    TrafficLightComponent(StopLineBodyComponent& stopLine, TrafficLightView& view, std::string_view typeName,
                          StepEvent& clockSource, bool startSequence);

    /// A start sequence has turned green.
    Event<> SequenceEnded;

    /// Advances by one phase at most. The first time that is not zero starts the clock.
    void Tick(TimeSpan total);

    bool IsGreen() const { return phases_[index_].green; }
    bool IsViolation() const { return phases_[index_].violation; }
    /// Of the stop line, in radians and metres.
    float GetAngle() const;
    Vector2 GetMidpoint() const;

    /// The stop line's own rule: every body meets it, but a sensor fan only while the light is not green.
    bool ShouldCollide(const b2Fixture& own, const b2Fixture& other) const override;

    void Dispose() override;

private:
    void SyncView();
    void Apply();

    StopLineBodyComponent& stopLine_;
    TrafficLightView& view_;
    /// The stop line's first fixture, which asks this about what it meets.
    b2Fixture* filtered_ = nullptr;
    std::span<const TrafficLightPhase> phases_;
    size_t index_ = 0;
    TimeSpan lastTick_;
    TimeSpan nextSwitch_;
    Subscription clock_;
};

}  // namespace game
