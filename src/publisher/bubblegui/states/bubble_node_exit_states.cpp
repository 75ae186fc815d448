/*
 * The ways a bubble leaves: popping with a splash and activating its offer, sliding off to the
 * right, fading out, and closing. The slide and the fade work step by step in Update, returning an
 * empty name while they go on and "close" once done. Entering the close state raises the event
 * that closes the offer.
 */
#include "publisher/bubblegui/states/bubble_node_exit_states.hpp"

#include <nlohmann/json.hpp>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/support/emitters.hpp"
#include "publisher/bubblegui/support/properties.hpp"
#include "publisher/bubblegui/support/theme_sounds.hpp"

namespace bubblegui {

// Has to run before Enter for the image to reach the splash; without one the emitter data simply
// has no "image".
void BubbleNodeStatePop::ParseProperties(const Json& properties) {
    splashImage_ = ReadString(properties, "popSplashImage");
}

Json BubbleNodeStatePop::GetEmitterData() const {
    Json object = Json::object();
    if (splashImage_) object["image"] = *splashImage_;
    object["identifier"] = "POP";
    object["duration"] = 0.35;
    object["speed"] = 0.0;
    object["scaleX"] = 100.0;
    object["scaleY"] = 100.0;
    object["targetAlphaMult"] = 0.0;
    object["scaleFactor"] = 1.03;
    return {{"objectProperties", std::move(object)}};
}

// The splash is started before the event is raised, so it takes the bubble's position, rotation
// and scale before a handler can change them.
void BubbleNodeStatePop::Enter() {
    CreatePopAudioEffect();
    CreateEmitterNode();
    GetContext().GetEvents().ActivateOffer.Raise(GetOwner());
}

void BubbleNodeStatePop::Exit() {
    GetContext().GetEvents().OfferActivationTransactionEnd.Raise();
}

void BubbleNodeStatePop::CreatePopAudioEffect() {
    PlayThemeSound(GetContext(), "bubble_pop");
}

void BubbleNodeStatePop::CreateEmitterNode() {
    const BubbleNode& owner = GetOwner();
    EmitterSettings settings;
    settings.duration = 2.0;
    // At this rate an object is due about every millisecond, and the limits of 1 below keep it to
    // a single splash.
    settings.objectsPerSecond = 1000;
    settings.position = owner.GetPosition();
    settings.rotation = owner.GetRotation();
    settings.scale = owner.GetScale();
    settings.maximumActive = 1;
    settings.maximumEmitted = 1;
    settings.diameter = 2 * owner.GetRadius();
    settings.emitterType = 0;
    StartEmitter(GetContext(), GetEmitterData(), settings);  // the splash looks after itself
}

void BubbleNodeStateSwipeOffRight::Enter() {
    GetOwner().SetDirection({1, 0});
    GetOwner().SetSpeed(kSpeed);
    PlayThemeSound(GetContext(), "bubble_swipe");
}

std::string_view BubbleNodeStateSwipeOffRight::Update(double timestep, double /*nominalTimestepFactor*/) {
    BubbleNode& owner = GetOwner();
    const float t = static_cast<float>(timestep);
    const Point2f position = owner.GetPosition();
    const Point2f velocity = owner.GetVelocity();
    const float radius = owner.GetRadius();
    const float x = position.x + velocity.x * t;
    // The same as x > width + radius, when the left edge has passed the screen's right edge. With
    // a width of 320 and a radius of 40 it closes beyond x = 360, and that last step is not
    // written to the bubble.
    if (x + radius > GetContext().GetScreenSize().x + 2 * radius) return "close";
    owner.SetPosition({x, position.y + velocity.y * t});
    return {};
}

std::string_view BubbleNodeStateFadeOff::Update(double timestep, double /*nominalTimestepFactor*/) {
    BubbleNode& owner = GetOwner();
    // Takes off a share of the full alpha each step: 0.1 of a fade time of 0.5 removes 0.2. A
    // bubble already at 0.4 is therefore gone after about two such steps.
    const float alpha = static_cast<float>(owner.GetAlphaMultiplier() - timestep / timeToFade_);
    if (alpha <= 0) {
        // Set to exactly 0, so the overshoot of the last step never leaves a negative alpha.
        owner.SetAlphaMultiplier(0);
        return "close";
    }
    owner.SetAlphaMultiplier(alpha);
    return {};
}

void BubbleNodeStateClose::Enter() {
    GetContext().GetEvents().CloseOffer.Raise(GetOwner());
}

}  // namespace bubblegui
