/*
 * Moves a released bubble by its velocity times the timestep and decides when it becomes
 * "floating". The plain release hands over after a single step, while the one with velocity may
 * keep flying over many updates. Both raise `OfferReleased` on entry.
 */
#include "publisher/bubblegui/states/bubble_node_state_release.hpp"

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/support/properties.hpp"

namespace bubblegui {
namespace {

/// Whether a bubble at `position` moving along `velocity` will come onto the screen along one axis.
bool ComesInAlong(float position, float velocity, float extent) {
    // Within the extent the direction does not matter. Outside it, or exactly on an edge, the
    // movement must point inwards: with an extent of 320, position -50 and velocity 10 give true,
    // position 320 and velocity 0 give false.
    if (position > 0 && position < extent) return true;
    return position <= 0 ? velocity > 0 : velocity < 0;
}

}  // namespace

void BubbleNodeStateRelease::Enter() {
    GetContext().GetEvents().OfferReleased.Raise(GetOwner(), ReleaseType::CornerTap);
}

std::string_view BubbleNodeStateRelease::Update(double timestep, double /*nominalTimestepFactor*/) {
    BubbleNode& owner = GetOwner();
    owner.SetPosition(owner.GetPosition() + owner.GetVelocity() * static_cast<float>(timestep));
    return "floating";
}

void BubbleNodeStateReleaseWithVelocity::ParseProperties(const Json& properties) {
    releaseSpeed_ = static_cast<float>(ReadNumber(properties, "releaseSpeed").value_or(kDefaultReleaseSpeed));
}

void BubbleNodeStateReleaseWithVelocity::Enter() {
    // Set before the event is raised, so its handlers run after the owner has been given its
    // release speed.
    GetOwner().SetSpeed(releaseSpeed_);
    GetContext().GetEvents().OfferReleased.Raise(GetOwner(), releaseType_);
}

std::string_view BubbleNodeStateReleaseWithVelocity::Update(double timestep,
                                                            double /*nominalTimestepFactor*/) {
    BubbleNode& owner = GetOwner();
    const Point2f velocity = owner.GetVelocity();
    const Point2f position = owner.GetPosition() + velocity * static_cast<float>(timestep);
    owner.SetPosition(position);
    const Point2f screen = GetContext().GetScreenSize();
    const bool inside = position.x > 0 && position.x < screen.x && position.y > 0 && position.y < screen.y;
    // A bubble flung away from the screen would never arrive, and could then never be dismissed.
    const bool comesIn =
        ComesInAlong(position.x, velocity.x, screen.x) && ComesInAlong(position.y, velocity.y, screen.y);
    // Judged at the new position: with y inside, x = -20 keeps flying at velocity 600 but floats
    // at -600.
    return inside || !comesIn ? "floating" : std::string_view();
}

}  // namespace bubblegui
