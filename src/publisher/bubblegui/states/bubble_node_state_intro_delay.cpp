/*
 * Adds up the timesteps since entry and returns the id from `SetNextState` once they reach the
 * delay; without "introDelayTime" the delay is 0, so the first update already hands over.
 */
#include "publisher/bubblegui/states/bubble_node_state_intro_delay.hpp"

#include "publisher/bubblegui/support/properties.hpp"

namespace bubblegui {

void BubbleNodeStateIntroDelay::ParseProperties(const Json& properties) {
    delayTime_ = ReadNumber(properties, "introDelayTime").value_or(0);
}

std::string_view BubbleNodeStateIntroDelay::Update(double timestep, double /*nominalTimestepFactor*/) {
    currentTime_ += timestep;
    return currentTime_ >= delayTime_ ? std::string_view(nextState_) : std::string_view();
}

}  // namespace bubblegui
