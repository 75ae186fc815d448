/*
 * Makes a single-sprite icon swell a few times after a wait, using two states that hand over to
 * each other by name. The idle state counts the seconds, takes the icon's scale lock and returns
 * "pulse"; the pulse state resizes the icon and returns "idle", and its exit frees the lock. The
 * lock keeps other behaviours that respect it off the icon's scale meanwhile.
 */
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_pulse.hpp"

#include <algorithm>
#include <cmath>

#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"
#include "publisher/bubblegui/support/properties.hpp"
#include "publisher/bubblegui/support/theme_sounds.hpp"

namespace bubblegui {
namespace {

constexpr double kDegreesToRadians = 0.017453292;
constexpr float kPulseSize = 4;  // points

// False for a null node, a missing icon or an icon of another kind, such as a sprite array.
bool HasSingleSpriteIcon(BubbleNode* node) {
    return node && dynamic_cast<Sprite*>(node->GetIconSprite()) != nullptr;
}

}  // namespace

void IconPulseStateIdle::ParseProperties(const Json& properties) {
    if (const auto timer = ReadNumber(properties, "cornerPulseIconTimer"))
        pulseTimer_ = static_cast<float>(*timer);
}

std::string_view IconPulseStateIdle::Update(double timestep, double /*nominalTimestepFactor*/) {
    if (!HasSingleSpriteIcon(object_)) return {};
    timer_ += timestep;
    // The timer runs on while another behaviour holds the lock, so an overdue pulse starts on the
    // first update that finds it free.
    if (timer_ <= pulseTimer_ || object_->IsIconScaleLocked()) return {};
    object_->SetIconScaleLock(true);
    return "pulse";
}

void IconPulseStateScale::ParseProperties(const Json& properties) {
    // The count drives a loop of swells: a theme's wild value must not hold the icon for ever.
    if (const auto count = ReadInteger(properties, "cornerPulseIconCount")) {
        // Clamped before the cast, since a negative count would become a huge unsigned one: -1
        // gives 0, which ends the pulse on its first update.
        pulseCount_ = static_cast<unsigned>(std::clamp(*count, 0, static_cast<int>(kMaximumPulseCount)));
    }
}

void IconPulseStateScale::Enter() {
    counter_ = 0;
    PlayThemeSound(object_->GetContext(), "bubble_icon_wobble");
}

// Restores the original scale as well as the lock, so a pulse cut short leaves no swollen icon.
void IconPulseStateScale::Exit() {
    object_->SetIconScaleLock(false);
    object_->SetIconScale(object_->GetOriginalIconScale());
}

std::string_view IconPulseStateScale::Update(double /*timestep*/, double nominalTimestepFactor) {
    if (!HasSingleSpriteIcon(object_)) return {};
    const double old = counter_;
    counter_ += nominalTimestepFactor;
    const Point2f original = object_->GetOriginalIconScale();
    // With the default count of 2 the limit is 2 * 11.25 = 22.5 steps, so at a factor of 1 the
    // 23rd update ends the pulse.
    if (counter_ >= pulseCount_ * kStepsPerPulse) {
        counter_ = 0;
        object_->SetIconScale(original);
        return "idle";
    }
    // Each step is 16 degrees, so 11.25 steps make a half wave of 180, and `fabs` turns every half
    // wave into a swell. At step 5 the angle is 80 degrees and the icon grows by about 3.9 points.
    const float swell = kPulseSize * static_cast<float>(std::fabs(std::sin(old * kDegreesToRadians * 16)));
    object_->SetIconScale(original + Point2f{swell, swell});
    return {};
}

BubbleNodeBehaviourIconPulse::BubbleNodeBehaviourIconPulse(double time, BubbleNode& object) {
    stateMachine_.AddState(std::make_unique<IconPulseStateIdle>(object, time), "idle");
    stateMachine_.AddState(std::make_unique<IconPulseStateScale>(object), "pulse");
    stateMachine_.SetState("idle");
}

void BubbleNodeBehaviourIconPulse::ParseProperties(const Json& properties) {
    if (const auto enabled = ReadBoolean(properties, "cornerPulseIconEnabled")) enabled_ = *enabled;
    stateMachine_.ParseProperties(properties);
}

void BubbleNodeBehaviourIconPulse::Update(double timestep, double nominalTimestepFactor,
                                          BubbleNode* /*object*/) {
    // While disabled the states get no updates, so the idle timer stands still too.
    if (enabled_) stateMachine_.UpdateStateWithTimestep(timestep, nominalTimestepFactor);
}

}  // namespace bubblegui
