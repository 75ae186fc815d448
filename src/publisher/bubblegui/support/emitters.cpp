/*
 * Builds an emitter node from its JSON data, copies the settings onto it and puts it into the
 * scene. The caller gets a shared pointer back and can later pass the node to `StopEmitter`, which
 * works through the duration alone and does not remove it.
 */
#include "publisher/bubblegui/support/emitters.hpp"

#include <nlohmann/json.hpp>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/effects/emitter_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {

std::shared_ptr<EmitterNode> StartEmitter(BubbleContext& context, const Json& emitterData,
                                          const EmitterSettings& settings) {
    auto emitter = std::make_shared<EmitterNode>(context.GetResources(), context.GetScene(), emitterData);
    emitter->SetDuration(settings.duration);
    emitter->SetNumberOfObjectsToEmitPerSecond(settings.objectsPerSecond);
    emitter->SetPosition(settings.position);
    emitter->SetRotation(settings.rotation);
    emitter->SetScale(settings.scale);
    emitter->SetMaximumNumberOfObjectsActive(settings.maximumActive);
    emitter->SetMaximumNumberOfObjectsToEmit(settings.maximumEmitted);
    emitter->SetDiameter(settings.diameter);
    // The setting is a plain int and must already hold a value of `EmitterType`, as the cast does
    // not check it.
    emitter->SetEmitterType(static_cast<EmitterType>(settings.emitterType));
    // Added last, so the scene receives a node that is fully set up.
    context.GetScene().AddNode(emitter);
    return emitter;
}

void StopEmitter(EmitterNode& emitter) {
    emitter.SetDuration(0);
}

}  // namespace bubblegui
