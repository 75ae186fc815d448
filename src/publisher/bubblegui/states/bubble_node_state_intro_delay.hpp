#pragma once

#include <string>

#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

/// Holds a new bubble still, off screen, for its "introDelayTime", then hands it on.
class BubbleNodeStateIntroDelay final : public BubbleNodeStateImpl {
public:
    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void ParseProperties(const Json& properties) override;
    void Enter() override { currentTime_ = 0; }
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    void SetNextState(std::string nextState) { nextState_ = std::move(nextState); }
    const std::string& GetNextState() const { return nextState_; }

private:
    double currentTime_ = 0;
    double delayTime_ = 0;
    std::string nextState_;
};

}  // namespace bubblegui
