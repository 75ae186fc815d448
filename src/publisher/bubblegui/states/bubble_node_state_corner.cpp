/*
 * Keeps a bubble resting in its corner until a touch sends it to a release state. ParseProperties
 * prepares the highlight's data and offset, and Enter starts the emitter from them, so parsing
 * comes first. The touch and gesture handlers don't switch state themselves: they leave a name in
 * nextState_, which Update returns and the next Enter clears. Exit shuts down the icon pulse and
 * the emitter and raises ShowNextOffer.
 */
#include "publisher/bubblegui/states/bubble_node_state_corner.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/support/emitters.hpp"
#include "publisher/bubblegui/support/properties.hpp"

namespace bubblegui {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHighlightDistance = 0.8f;  // of the radius
constexpr float kLerpGrowth = 1.5f;

Json MakeHighlightData(const std::optional<std::string>& image) {
    Json object = Json::object();
    if (image) object["image"] = *image;
    object["identifier"] = "cornerHighlight";
    object["duration"] = 1.0;
    object["scaleX"] = 20.0;
    object["scaleY"] = 20.0;
    object["targetAlphaMult"] = 0.0;
    object["scaleFactor"] = 1.01;
    object["rotateZ"] = 1.5707964;
    object["audio"] = {{"name", "bubble_highlight"}, {"extension", "wav"}};
    return {{"objectProperties", std::move(object)}};
}

}  // namespace

BubbleNodeStateCorner::BubbleNodeStateCorner(BubbleNode& owner)
    : BubbleNodeStateImpl(owner),
      behaviours_{std::make_shared<BubbleNodeBehaviourIconPulse>(kPulseInterval, owner)} {}

BubbleNodeStateCorner::~BubbleNodeStateCorner() = default;

void BubbleNodeStateCorner::SetEmitterData(Json emitterData) {
    emitterData_ = std::move(emitterData);
}

// Absent keys leave the wobble fields as they are. The owner's radius is read during this call, so
// it must be set before parsing; a later change of radius does not move the highlight.
void BubbleNodeStateCorner::ParseProperties(const Json& properties) {
    emitterData_ = MakeHighlightData(ReadString(properties, "cornerHighlightImage"));
    DetermineEmitterOffsetFromCorner(ReadUnsigned(properties, "corner").value_or(0));
    for (const auto& behaviour : behaviours_) behaviour->ParseProperties(properties);
    const auto read = [&](const char* key, float& field) {
        if (const auto value = ReadNumber(properties, key)) field = static_cast<float>(*value);
    };
    read("cornerWobbleXFrequency", oscillationDataX_.frequency);
    read("cornerWobbleXAmplitude", oscillationDataX_.amplitude);
    read("cornerWobbleYFrequency", oscillationDataY_.frequency);
    read("cornerWobbleYAmplitude", oscillationDataY_.amplitude);
}

// Angles run from +y towards +x, hence sine for x and cosine for y. Corner 0 and numbers above 3
// share 335 degrees. With radius 50, corner 1 (25 degrees) gives about (16.9, 36.3), which is 40
// points from the centre.
void BubbleNodeStateCorner::DetermineEmitterOffsetFromCorner(unsigned corner) {
    float degrees = 335;
    if (corner == 1) degrees = 25;
    if (corner == 2) degrees = 115;
    if (corner == 3) degrees = 205;
    const float radius = GetOwner().GetRadius();
    emitterOffsetX_ = radius * std::sin(degrees * kDegreesToRadians) * kHighlightDistance;
    emitterOffsetY_ = radius * std::cos(degrees * kDegreesToRadians) * kHighlightDistance;
}

void BubbleNodeStateCorner::Enter() {
    BubbleNode& owner = GetOwner();
    nextState_.clear();
    // Update adds its wobble to this scale rather than to the current one, so the swings do not
    // pile up.
    originalScale_ = owner.GetScale();
    counter_ = 0;
    lerp_ = 0.1f;
    EmitterSettings settings;
    settings.duration = kEndlessDuration;
    settings.objectsPerSecond = kHighlightsPerSecond;
    settings.position = owner.GetPosition() + Point2f{emitterOffsetX_, emitterOffsetY_};
    settings.rotation = owner.GetRotation();
    settings.scale = owner.GetScale();
    settings.maximumActive = 1;
    settings.maximumEmitted = 1000;
    settings.diameter = 2 * owner.GetRadius();
    settings.emitterType = 0;
    // Until ParseProperties or SetEmitterData has supplied an object there is no emitter; Exit
    // checks for that null.
    emitter_ = emitterData_.is_object() ? StartEmitter(GetContext(), emitterData_, settings) : nullptr;
}

void BubbleNodeStateCorner::Exit() {
    // A pulse under way would leave the icon swollen and its scale locked for good.
    for (const auto& behaviour : behaviours_) {
        // SetBehaviours can bring in other kinds of behaviour, which the cast passes over.
        if (auto* pulse = dynamic_cast<BubbleNodeBehaviourIconPulse*>(behaviour.get())) pulse->Shutdown();
    }
    GetContext().GetEvents().ShowNextOffer.Raise();
    if (emitter_) StopEmitter(*emitter_);
    emitter_.reset();
}

std::string_view BubbleNodeStateCorner::Update(double timestep, double nominalTimestepFactor) {
    BubbleNode& owner = GetOwner();
    // The pulse acts on the bubble it was made with; the others get none here.
    for (const auto& behaviour : behaviours_) behaviour->Update(timestep, nominalTimestepFactor, nullptr);
    // counter_ is read as degrees. At the default x frequency of 1.432 a full swing takes about
    // 251 nominal steps. At step 0 the sine adds nothing to x, while the cosine adds the full 3 to
    // y.
    const float phase = counter_ * kDegreesToRadians;
    counter_ += static_cast<float>(nominalTimestepFactor);
    const Point2f target{
        originalScale_.x +
            oscillationDataX_.amplitude * std::sin(oscillationDataX_.frequency * phase) / scaleCompensation_,
        originalScale_.y +
            oscillationDataY_.amplitude * std::cos(oscillationDataY_.frequency * phase) / scaleCompensation_};
    const Point2f scale = owner.GetScale();
    // Only a share of the gap is closed at first, so the bubble eases into the wobble instead of
    // jumping.
    owner.SetScale(scale + (target - scale) * lerp_);
    if (lerp_ < 0.9f) lerp_ *= kLerpGrowth;
    return nextState_;
}

void BubbleNodeStateCorner::TouchesEnded(const ViewTouch& touch) {
    if (moved_) {
        // LetGo sets direction and speed now, before the next update returns the new state's name.
        LetGo(touch, invertedYAxis_, lastTranslation_);
        nextState_ = "release";
    } else {
        nextState_ = "releasewithvelocity";
    }
}

void BubbleNodeStateCorner::GestureRecognised(Gesture& recognizer) {
    if (recognizer.kind == GestureKind::Tap) {
        // The same name that TouchesEnded sets for an unmoved touch, so it does not matter which
        // of the two calls comes first.
        nextState_ = "releasewithvelocity";
    } else if (recognizer.kind == GestureKind::Pan) {
        moved_ = true;
        Drag(recognizer, invertedYAxis_, lastTranslation_);
    }
}

bool BubbleNodeStateCorner::GestureRecognizerShouldBegin(const Gesture& recognizer) {
    return recognizer.kind == GestureKind::Tap || recognizer.kind == GestureKind::Pan;
}

}  // namespace bubblegui
