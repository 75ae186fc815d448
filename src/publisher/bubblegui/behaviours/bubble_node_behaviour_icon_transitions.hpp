#pragma once

#include <string>

#include "publisher/bubblegui/behaviours/behaviour.hpp"
#include "publisher/bubblegui/states/qzv_state_machine.hpp"

namespace bubblegui {

/// The wait between two pictures of an icon transition. When it is over it attaches the next picture,
/// unseen, behind the one shown and hands over to the transition. Made for one bubble, which owns it.
class IconTransitionStateIdle : public QzvState {
public:
    std::string_view Update(double timestep, double nominalTimestepFactor) override;
    void Enter() override { timer_ = 0; }

    unsigned GetIconIndex() const { return iconIndex_; }
    double GetTransitionTime() const { return transitionTime_; }
    double GetTimer() const { return timer_; }

protected:
    /// `locksIconScale`: the transition works on the icon's scale, so it waits for the lock and takes it.
    IconTransitionStateIdle(BubbleNode& object, double transitionTime, std::string transitionId,
                            bool locksIconScale)
        : object_(&object),
          transitionTime_(transitionTime),
          transitionId_(std::move(transitionId)),
          locksIconScale_(locksIconScale) {}

private:
    unsigned iconIndex_ = 0;
    BubbleNode* object_;
    double transitionTime_;
    double timer_ = 0;
    std::string transitionId_;
    bool locksIconScale_;
};

class IconTransitionFlipStateIdle final : public IconTransitionStateIdle {
public:
    IconTransitionFlipStateIdle(BubbleNode& object, double transitionTime)
        : IconTransitionStateIdle(object, transitionTime, "flip", false) {}
};

class IconTransitionFadeStateIdle final : public IconTransitionStateIdle {
public:
    IconTransitionFadeStateIdle(BubbleNode& object, double transitionTime)
        : IconTransitionStateIdle(object, transitionTime, "fade", false) {}
};

class IconTransitionScaleStateIdle final : public IconTransitionStateIdle {
public:
    IconTransitionScaleStateIdle(BubbleNode& object, double transitionTime)
        : IconTransitionStateIdle(object, transitionTime, "transition", true) {}
};

/// Turns the icon about its vertical axis; the next picture comes in from the other side half way.
class IconTransitionFlipStateFlip final : public QzvState {
public:
    static constexpr float kRotationRateRadians = 3.1415927f;

    explicit IconTransitionFlipStateFlip(BubbleNode& object) : object_(&object) {}

    void Enter() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    float GetAccumulatedRotationDelta() const { return accumulatedRotationDelta_; }

private:
    bool switchedIcon_ = false;
    BubbleNode* object_;
    float accumulatedRotationDelta_ = 0;
    float rotationRateRadians_ = kRotationRateRadians;
};

/// Fades from one picture to the next in 0.75 s: type 0 cross-fades, type 1 lays the new one over the old.
class IconTransitionFadeStateFade final : public QzvState {
public:
    static constexpr double kFadeDuration = 0.75;  // seconds

    IconTransitionFadeStateFade(BubbleNode& object, unsigned fadeType)
        : object_(&object), fadeType_(fadeType) {}

    std::string_view Update(double timestep, double nominalTimestepFactor) override;

private:
    BubbleNode* object_;
    unsigned fadeType_;
    double fadeTime_ = 0;
};

/// Shrinks the icon by 4 points an update, swaps the picture when it is nearly gone, and grows it back.
class IconTransitionScaleStateScale final : public QzvState {
public:
    static constexpr float kScaleRate = -4.0f;  // points per update

    explicit IconTransitionScaleStateScale(BubbleNode& object) : object_(&object) {}

    void Enter() override;
    void Exit() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

private:
    bool switchedIcon_ = false;
    BubbleNode* object_;
    float scaleRate_ = kScaleRate;
};

/// Flips the icon of a bubble with several pictures from one to the next.
class BubbleNodeBehaviourIconTransitionFlip final : public Behaviour {
public:
    BubbleNodeBehaviourIconTransitionFlip(double transitionTime, BubbleNode& object);
    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;
    QzvStateMachine& GetStateMachine() { return stateMachine_; }

private:
    QzvStateMachine stateMachine_;
};

class BubbleNodeBehaviourIconTransitionFade final : public Behaviour {
public:
    BubbleNodeBehaviourIconTransitionFade(double transitionTime, BubbleNode& object, unsigned type);
    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;
    QzvStateMachine& GetStateMachine() { return stateMachine_; }

private:
    QzvStateMachine stateMachine_;
};

class BubbleNodeBehaviourIconTransitionScale final : public Behaviour {
public:
    BubbleNodeBehaviourIconTransitionScale(double transitionTime, BubbleNode& object);
    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;
    QzvStateMachine& GetStateMachine() { return stateMachine_; }

private:
    QzvStateMachine stateMachine_;
};

}  // namespace bubblegui
