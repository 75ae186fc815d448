#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_pulse.hpp"
#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

class EmitterNode;

/// The corner bubble waits for the player: it breathes, glints every 5 s and pulses its icon. Any touch that
/// ends without a drag releases it with velocity; a drag that is let go flings it. Leaving tells the GUI that
/// the corner is free.
class BubbleNodeStateCorner final : public BubbleNodeStateImpl {
public:
    static constexpr double kEndlessDuration =
        3.4028234663852886e38;  // seconds: the highlight never stops by itself
    static constexpr float kHighlightsPerSecond = 0.2f;
    static constexpr double kPulseInterval = 5.0;  // seconds

    explicit BubbleNodeStateCorner(BubbleNode& owner);
    ~BubbleNodeStateCorner() override;

    void ParseProperties(const Json& properties) override;
    void Enter() override;
    void Exit() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;
    void TouchesEnded(const ViewTouch& touch) override;
    void GestureRecognised(Gesture& recognizer) override;
    bool GestureRecognizerShouldBegin(const Gesture& recognizer) override;

    /// Where the highlight sits against the bubble's centre: 80 % of the radius towards the screen's middle.
    void DetermineEmitterOffsetFromCorner(unsigned corner);

    void SetInvertedYAxis(bool inverted) { invertedYAxis_ = inverted; }
    bool GetInvertedYAxis() const { return invertedYAxis_; }
    bool GetMoved() const { return moved_; }
    void SetMoved(bool moved) { moved_ = moved; }
    /// The state that the next update goes to; empty to stay.
    const std::string& GetNextState() const { return nextState_; }
    void SetNextState(std::string nextState) { nextState_ = std::move(nextState); }
    Point2f GetOriginalScale() const { return originalScale_; }
    void SetOriginalScale(Point2f scale) { originalScale_ = scale; }
    float GetScaleCompensation() const { return scaleCompensation_; }
    void SetScaleCompensation(float compensation) { scaleCompensation_ = compensation; }
    /// The highlight emitter's initialisation dictionary, made by `ParseProperties`; null before.
    const Json& GetEmitterData() const { return emitterData_; }
    void SetEmitterData(Json emitterData);
    EmitterNode* GetEmitter() const { return emitter_.get(); }
    void SetEmitter(std::shared_ptr<EmitterNode> emitter) { emitter_ = std::move(emitter); }
    /// Run in order before each update; a new state holds one icon pulse for its bubble.
    const std::vector<std::shared_ptr<Behaviour>>& GetBehaviours() const { return behaviours_; }
    void SetBehaviours(std::vector<std::shared_ptr<Behaviour>> behaviours) {
        behaviours_ = std::move(behaviours);
    }

private:
    struct Oscillation {
        float frequency;
        float amplitude;
    };

    Point2f lastTranslation_;
    Oscillation oscillationDataX_{1.432f, 5.0f};
    Oscillation oscillationDataY_{5.729f, 3.0f};
    float counter_ = 0;
    float lerp_ = 0.1f;
    float emitterOffsetX_ = 0;
    float emitterOffsetY_ = 0;
    bool invertedYAxis_ = false;
    bool moved_ = false;
    std::string nextState_;
    float scaleCompensation_ = 1.0f;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    std::shared_ptr<EmitterNode> emitter_;
    Json emitterData_;
    Point2f originalScale_;
};

}  // namespace bubblegui
