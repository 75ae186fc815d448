#pragma once

#include <memory>

#include "base/json.hpp"
#include "publisher/bubblegui/geometry.hpp"

namespace bubblegui {

class BubbleContext;
class EmitterNode;

/// How a bubble state sets up an emitter before it enters the scene.
struct EmitterSettings {
    double duration = 0;  // seconds
    float objectsPerSecond = 0;
    Point2f position;
    Point2f rotation;
    Point2f scale;
    unsigned maximumActive = 100;
    unsigned maximumEmitted = 100;
    float diameter = 0;  // points
    int emitterType = 0;
};

/// Makes an emitter from `emitterData` ("objectProperties"), sets it up and adds it to the scene. Null when
/// it cannot be made; the caller then goes on without it.
std::shared_ptr<EmitterNode> StartEmitter(BubbleContext& context, const Json& emitterData,
                                          const EmitterSettings& settings);
/// The emitter sends out nothing more; what it has sent lives out its time, then it leaves the scene.
void StopEmitter(EmitterNode& emitter);

}  // namespace bubblegui
