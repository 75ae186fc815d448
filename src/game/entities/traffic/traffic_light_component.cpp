#include "game/entities/traffic/traffic_light_component.hpp"

#include <utility>

#include "game/entities/bodies/stop_line_body_component.hpp"
#include "game/entities/traffic/traffic_light_view.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr TimeSpan kShortPhase = TimeSpan::FromSeconds(2);
constexpr TimeSpan kRedPhase = TimeSpan::FromSeconds(4);

constexpr TrafficLightPhase kRoadCycle[] = {
    {.red = true, .duration = kRedPhase, .violation = true},
    {.green = true, .duration = kShortPhase},
    {.green = true, .blink = true, .duration = kShortPhase},
    {.amber = true, .duration = kShortPhase},
};
constexpr size_t kBlinkingGreen = 2;

constexpr TrafficLightPhase kStartSequence[] = {
    {.red = true, .duration = kShortPhase},
    {.amber = true, .duration = kShortPhase},
    {.green = true, .duration = TrafficLightPhase::kFinal},
};

}  // namespace

TrafficLightComponent::TrafficLightComponent(StopLineBodyComponent& stopLine, TrafficLightView& view,
                                             std::string_view typeName, StepEvent& clockSource,
                                             bool startSequence)
    : stopLine_(stopLine), view_(view), phases_(kRoadCycle) {
    if (startSequence) {
        phases_ = kStartSequence;
    } else if (typeName == level_format::kShapeLightGreen) {
        index_ = kBlinkingGreen;
    }
    SyncView();
    Apply();
    StepEvent& clock = startSequence ? FrameTickService::Instance->Tick : clockSource;
    clock_ = clock.Subscribe([this](const GameTime& time) { Tick(time.total); });
}

void TrafficLightComponent::Tick(TimeSpan total) {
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
        clock_.Reset();
        SequenceEnded.Raise();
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

void TrafficLightComponent::Apply() {
    const TrafficLightPhase& phase = phases_[index_];
    view_.SetGreen(phase.green);
    view_.SetAmber(phase.amber);
    view_.SetRed(phase.red);
    if (phase.blink) view_.StartBlinking();
}

void TrafficLightComponent::Dispose() {
    clock_.Reset();
    SequenceEnded.Clear();
}

}  // namespace game
