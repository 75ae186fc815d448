/*
 * Runs a light through a table of phases, driven by the clock it subscribes to. Tick decides when
 * the current index moves on, and Apply then passes the new phase to the view and has the stop
 * line's contacts filtered again. ShouldCollide reads the same index, so the index must change
 * before Apply is called.
 */
#include "game/entities/traffic/traffic_light_component.hpp"

#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "game/entities/bodies/stop_line_body_component.hpp"
#include "game/entities/traffic/traffic_light_view.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr TimeSpan kShortPhase = TimeSpan::FromSeconds(2);
constexpr TimeSpan kRedPhase = TimeSpan::FromSeconds(4);

// Blinking still counts as green, and red alone is a violation, so amber may be crossed without
// penalty.
constexpr TrafficLightPhase kRoadCycle[] = {
    {.red = true, .duration = kRedPhase, .violation = true},
    {.green = true, .duration = kShortPhase},
    {.green = true, .blink = true, .duration = kShortPhase},
    {.amber = true, .duration = kShortPhase},
};
// An index into the road cycle, to be kept in step with its order.
constexpr size_t kBlinkingGreen = 2;

/// Box2D puts each new fixture at the front of the list.
b2Fixture* FirstFixtureOf(b2Body& body) {
    b2Fixture* first = body.GetFixtureList();
    while (first && first->GetNext()) first = first->GetNext();
    // The tail is therefore the oldest fixture, or null if the body has none.
    return first;
}

constexpr TrafficLightPhase kStartSequence[] = {
    {.red = true, .duration = kShortPhase},
    {.amber = true, .duration = kShortPhase},
    {.green = true, .duration = TrafficLightPhase::kFinal},
};

}  // namespace

TrafficLightComponent::TrafficLightComponent(StopLineBodyComponent& stopLine, TrafficLightView& view,
                                             std::string_view typeName, StepEvent& clockSource,
                                             bool startSequence)
    : EntityComponent(Key),
      stopLine_(stopLine),
      view_(view),
      filtered_(FirstFixtureOf(stopLine.GetBody())),
      phases_(kRoadCycle) {
    if (filtered_) SetFixtureFilter(*filtered_, this);
    if (startSequence) {
        phases_ = kStartSequence;
    } else if (typeName == level_format::kShapeLightGreen) {
        index_ = kBlinkingGreen;
    }
    SyncView();
    // Brings lamps and filter into line with the starting phase, before any tick.
    Apply();
    StepEvent& clock = startSequence ? FrameTickService::Instance->Tick : clockSource;
    clock_ = clock.Subscribe([this](const GameTime& time) { Tick(time.total); });
}

void TrafficLightComponent::Tick(TimeSpan total) {
    // A first tick at 5 s on red plans the switch for 9 s and changes nothing yet. Ticks at zero
    // leave the clock unstarted.
    if (std::exchange(lastTick_, total) == TimeSpan::Zero()) {
        nextSwitch_ = total + phases_[index_].duration;
        return;
    }
    if (total < nextSwitch_) return;

    index_ = (index_ + 1) % phases_.size();
    Apply();
    // From the planned switch, not from now, so that late ticks do not shift the cycle.
    nextSwitch_ += phases_[index_].duration;
    if (phases_[index_].duration == TrafficLightPhase::kFinal) {
        SequenceEnded.Raise();
        // Without its clock the light stays green; another switch would wrap round to red.
        clock_.Reset();
    }
}

float TrafficLightComponent::GetAngle() const {
    return stopLine_.GetAngle();
}

Vector2 TrafficLightComponent::GetMidpoint() const {
    return stopLine_.GetMidpoint();
}

void TrafficLightComponent::SyncView() {
    const Vector2 position = ToDisplayUnits(GetMidpoint());
    view_.SetRotation(GetAngle());
    view_.SetPosition(position.x, position.y);
}

bool TrafficLightComponent::ShouldCollide(const b2Fixture& /*own*/, const b2Fixture& other) const {
    return !other.IsSensor() || !IsGreen();
}

void TrafficLightComponent::Apply() {
    const TrafficLightPhase& phase = phases_[index_];
    // Sensor fans kept out while green are let in again, or the other way round.
    if (filtered_) RefilterFixture(*filtered_);
    view_.SetGreen(phase.green);
    view_.SetAmber(phase.amber);
    view_.SetRed(phase.red);
    if (phase.blink) view_.StartBlinking();
}

void TrafficLightComponent::Dispose() {
    // A filter that someone else has set since is left in place. Clearing the pointer makes a
    // second call harmless.
    if (b2Fixture* fixture = std::exchange(filtered_, nullptr);
        fixture && GetFixtureFilter(*fixture) == this) {
        SetFixtureFilter(*fixture, nullptr);
    }
    clock_.Reset();
    SequenceEnded.Clear();
}

}  // namespace game
