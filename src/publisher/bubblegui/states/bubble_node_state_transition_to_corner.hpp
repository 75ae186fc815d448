#pragma once

#include <string>

#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

/// Glides a corner bubble to its resting place and asks for the badge on the way. A tap on the way releases
/// it with velocity; a drag stops the glide for good, and letting go flings it.
class BubbleNodeStateTransitionToCorner final : public BubbleNodeStateImpl {
public:
    static constexpr float kGlideShare = 0.1f;     // of the remaining way, per nominal step
    static constexpr float kArrivalStep = 0.005f;  // points: a smaller step on both axes is arrival

    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void Enter() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;
    void TouchesEnded(const ViewTouch& touch) override;
    void GestureRecognised(Gesture& recognizer) override;
    bool GestureRecognizerShouldBegin(const Gesture& recognizer) override;

    void SetInvertedYAxis(bool inverted) { invertedYAxis_ = inverted; }
    bool GetInvertedYAxis() const { return invertedYAxis_; }
    bool GetMoved() const { return moved_; }
    void SetMoved(bool moved) { moved_ = moved; }
    void SetOfferId(std::string offerId) { offerId_ = std::move(offerId); }
    const std::string& GetOfferId() const { return offerId_; }
    void SetTargetPos(Point2f target) { targetPos_ = target; }
    Point2f GetTargetPos() const { return targetPos_; }
    /// The state that the next update goes to; empty to stay.
    const std::string& GetNextState() const { return nextState_; }
    void SetNextState(std::string nextState) { nextState_ = std::move(nextState); }

private:
    Point2f lastTranslation_;
    bool releaseBubble_ = false;
    bool releaseBubbleWithVelocity_ = false;
    bool invertedYAxis_ = false;
    bool moved_ = false;
    std::string nextState_;
    std::string offerId_;
    Point2f targetPos_;
};

}  // namespace bubblegui
