#pragma once

#include <memory>
#include <string>

#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

class SceneNode;

/// Where a released bubble lives: it drifts at its target speed, turns a little now and then, bounces off
/// the screen's edges and off other bubbles, wobbles like a soap bubble, follows a drag and can be flung.
/// A tap pops it (or a long press, with pop method 0); a dismissal fades it out.
class BubbleNodeStateFloating final : public BubbleNodeStateImpl {
public:
    static constexpr float kIgnoreTime = 0.75f;   // seconds after entering without edges, bubbles or turns
    static constexpr float kMaximumSpeed = 1000;  // points per second
    static constexpr float kMinimumTurnSpeedRatio = 0.1f;
    static constexpr float kSwellSize = 30;         // points of a long press's swelling
    static constexpr float kSwellDuration = 0.75f;  // seconds

    explicit BubbleNodeStateFloating(BubbleNode& owner) : BubbleNodeStateImpl(owner) {}
    ~BubbleNodeStateFloating() override;

    void ParseProperties(const Json& properties) override;
    void Enter() override;
    void Exit() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    void TouchesBegan(const ViewTouch& touch) override;
    void TouchesEnded(const ViewTouch& touch) override;
    void TouchesCancelled(const ViewTouch& touch) override;
    void GestureRecognised(Gesture& recognizer) override;
    bool GestureRecognizerShouldBegin(const Gesture& recognizer) override;
    bool GestureRecognizerShouldRecognizeSimultaneously(const Gesture& recognizer,
                                                        const Gesture& other) override;

    // The steps of an update.
    Point2f CalculateFinalDirectionAfterAngleChange(Point2f direction, double timestep);
    void OnEdgeCollision();
    Point2f OnNodeCollision(SceneNode& other);
    void OscillateBubble(double timestep, double nominalTimestepFactor);
    void UpdateIconSpringEffect(double timestep);
    void CreateReleaseAudioEffect();
    /// Collisions are silent.
    void CreateCollisionAudioEffect() {}

    void SetInvertedYAxis(bool inverted) { invertedYAxis_ = inverted; }
    void SetOriginalScale(Point2f scale) { originalScale_ = scale; }
    Point2f GetOriginalScale() const { return originalScale_; }
    void SetIconOffset(Point2f* iconOffset) { iconOffset_ = iconOffset; }
    void SetTargetSpeed(const float* targetSpeed) { targetSpeed_ = targetSpeed; }
    float GetScaleCompensation() const { return scaleCompensation_; }
    void SetScaleCompensation(float compensation) { scaleCompensation_ = compensation; }
    bool IsHeld() const { return held_; }
    bool GetMoved() const { return moved_; }
    float GetRecalculateAngleChangeDuration() const { return recalculateAngleChangeDuration_; }

private:
    struct Oscillation {
        float frequency;
        float amplitude;
    };

    float GetTargetSpeed() const { return targetSpeed_ ? *targetSpeed_ : 0; }
    void StopCollisionWobble();

    std::weak_ptr<SceneNode> lastSceneNodeCollidedWith_;  // weak: two bubbles must not own each other
    Point2f collisionVector_;
    Point2f lastTranslation_;
    float counter_ = 0;
    float lerp_ = 0;
    Oscillation oscillationDataX_{2.25f, 10.25f};
    Oscillation oscillationDataY_{4.75f, 8.75f};
    Oscillation oscillationCollisionData_{50.0f, 5.0f};
    float oscillationCollisionScale_ = 0;
    float oscillationCollisionScaleTime_ = 0;
    float oscillationCollisionScaleDuration_ = 0;
    float initialIconSpringDuration_ = 0;
    float currentIconSpringDuration_ = 0;
    float expandDuration_ = 0;
    float expandCurrentDuration_ = 0;
    float angleOffsetRadiansPerSecond_ = 0;  // in fact per update, as the turn is applied once an update
    float angleChangeTime_ = 0;
    float speedDampen_ = 0.9f;
    float ignoreAngleChangeAndCollisionsTime_ = kIgnoreTime;
    float angleChangeInitialData_[3] = {35, 15, 0};  // degrees: no, a weak, a strong collision wobble
    float recalculateAngleChangeInitialDuration_ = 0;
    float recalculateAngleChangeDuration_ = 0;
    int popMethod_ = 1;
    bool forceRecalculateAngleChange_ = false;
    bool doOnEdgeCollision_ = false;
    bool angleChangeEnabled_ = true;
    bool canPop_ = true;
    bool held_ = false;
    bool moved_ = false;
    bool invertedYAxis_ = false;
    std::string nextState_;
    Point2f* iconOffset_ = nullptr;
    float scaleCompensation_ = 1.0f;
    const float* targetSpeed_ = nullptr;
    Point2f originalScale_;
    Lifetime lifetime_;  // the notices observed while the state is current
};

}  // namespace bubblegui
