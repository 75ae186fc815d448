#pragma once

#include "publisher/bubblegui/behaviours/behaviour.hpp"
#include "publisher/bubblegui/states/qzv_state_machine.hpp"

namespace bubblegui {

/// Waits "cornerPulseIconTimer" seconds while the icon's scale is free, then takes it.
class IconPulseStateIdle final : public QzvState {
public:
    IconPulseStateIdle(BubbleNode& object, double pulseTimer) : object_(&object), pulseTimer_(pulseTimer) {}

    void ParseProperties(const Json& properties) override;
    void Enter() override { timer_ = 0; }
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    double GetPulseTimer() const { return pulseTimer_; }

private:
    BubbleNode* object_;
    double pulseTimer_;
    double timer_ = 0;
};

/// Swells the icon by up to 4 points "cornerPulseIconCount" times, with a wobble sound, then frees its scale.
class IconPulseStateScale final : public QzvState {
public:
    static constexpr double kStepsPerPulse = 180 * 0.0625;  // nominal steps of one swell
    static constexpr unsigned kMaximumPulseCount = 100;

    explicit IconPulseStateScale(BubbleNode& object) : object_(&object) {}

    void ParseProperties(const Json& properties) override;
    void Enter() override;
    void Exit() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    unsigned GetPulseCount() const { return pulseCount_; }

private:
    unsigned pulseCount_ = 2;
    BubbleNode* object_;
    double counter_ = 0;
};

/// Makes the corner bubble's single-picture icon pulse now and then. "cornerPulseIconEnabled" NO stops it.
class BubbleNodeBehaviourIconPulse final : public Behaviour {
public:
    BubbleNodeBehaviourIconPulse(double time, BubbleNode& object);

    void ParseProperties(const Json& properties) override;
    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;
    /// Ends a pulse under way, so the icon goes back to its size and its scale is freed.
    void Shutdown() { stateMachine_.Shutdown(); }

    bool IsEnabled() const { return enabled_; }
    QzvStateMachine& GetStateMachine() { return stateMachine_; }

private:
    bool enabled_ = true;
    QzvStateMachine stateMachine_;
};

}  // namespace bubblegui
