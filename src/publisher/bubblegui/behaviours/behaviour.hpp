#pragma once

#include "base/json.hpp"
#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

class BubbleNode;

/// Something a bubble runs once per GUI tick before its state: a turn, an icon transition, a pulse.
/// Behaviours that act on `object` do nothing when it is null; those made for one bubble ignore it.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) = 0;
    virtual void ParseProperties(const Json& /*properties*/) {}
};

}  // namespace bubblegui
