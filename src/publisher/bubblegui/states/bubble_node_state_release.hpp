#pragma once

#include "publisher/bubblegui/bubble_events.hpp"
#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

/// One step after a corner bubble was dragged and let go: it keeps the fling and starts to float.
class BubbleNodeStateRelease final : public BubbleNodeStateImpl {
public:
    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void Enter() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;
};

/// Flies a bubble in from off screen at the release speed and lets it float once its centre is on the
/// screen, or once it is outside and heading away, so that the edges turn it back.
class BubbleNodeStateReleaseWithVelocity final : public BubbleNodeStateImpl {
public:
    static constexpr float kDefaultReleaseSpeed = 1000;  // points per second

    BubbleNodeStateReleaseWithVelocity(BubbleNode& owner, ReleaseType releaseType)
        : BubbleNodeStateImpl(owner), releaseType_(releaseType) {}

    void ParseProperties(const Json& properties) override;
    void Enter() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    ReleaseType GetReleaseType() const { return releaseType_; }
    void SetReleaseType(ReleaseType releaseType) { releaseType_ = releaseType; }

private:
    float releaseSpeed_ = kDefaultReleaseSpeed;
    ReleaseType releaseType_;
};

}  // namespace bubblegui
