/*
 * Shows a small disc with a text in a screen corner and eases its position, size and opacity
 * towards targets. The constructor and `ProcessMessage` set those targets, and
 * `UpdateWithTimestep` moves the current values a share of the way on each call. Matrices are
 * rebuilt at the start of an update, from the values the previous update left. A "shutdown"
 * message only starts a fade, and the node asks the scene to remove it once the fade has arrived.
 */
#include "publisher/bubblegui/nodes/badge_node.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/bubblegui/support/model_matrices.hpp"
#include "publisher/bubblegui/support/properties.hpp"

namespace bubblegui {
namespace {

constexpr float kDigitWidth = 0.62f;  // of the font size, for a bold digit
constexpr float kTextRoom = 30;       // points of the box that the text may fill

/// One step of an ease towards `target`, or none once there.
float Eased(float value, float target, float share) {
    // Within `kArrived` the value is returned unchanged rather than snapped, so it may rest up to
    // 0.001 short of the target.
    return std::fabs(target - value) > BadgeNode::kArrived ? value + share * (target - value) : value;
}

}  // namespace

BadgeNode::BadgeNode(BubbleContext& context, const Json& data) : context_(context) {
    textString_ = ReadString(data, "text").value_or("");
    corner_ = ReadUnsigned(data, "corner").value_or(0);
    targetPosition_ = DeterminePositionFromCorner(corner_, textString_.size(), context_.GetScreenSize());
    // Starting at the target means the badge fades in on the spot instead of gliding there.
    SetPosition(targetPosition_);
    SetScale(targetScale_);
    badgeSprite_ =
        Sprite::FromImageFile(context_.GetResources(), {TextureKind::ThemeImage, "badge", 0}, "badge.png");
    MakeTextSprite();
    // Runs after both sprites exist, because the setter passes the zero on to them; the fade in
    // then starts from nothing.
    SetAlphaMultiplier(0);
    targetAlphaMultiplier_ = 1;
    UpdateMatrices();
}

BadgeNode::~BadgeNode() = default;

// For text "12" on a screen 320 wide, corner 0 gives a widening of 8 and x = 320 - 16 - 8 = 296.
// An empty text counts as one character, so the widening never goes negative.
Point2f BadgeNode::DeterminePositionFromCorner(unsigned corner, std::size_t length, Point2f screen) {
    // Each character after the first widens the badge by 8 points to the left on the right-hand corners.
    const float widening = 8.0f * static_cast<float>(std::max<std::size_t>(length, 1)) - 8;
    switch (corner) {
        case 1: return {kHalfSize, 15};
        case 2: return {kHalfSize, screen.y - kHalfSize};
        case 3: return {screen.x - kHalfSize - widening, screen.y - kHalfSize};
        default: return {screen.x - kHalfSize - widening, 15};
    }
}

float BadgeNode::FontSizeForText(const std::string& text) {
    // One digit would allow 30 / 0.62 = 48.4 and is capped at 34; two digits give 24.2 and three
    // give 16.1. Counting an empty text as one character avoids a division by zero.
    const float wanted =
        kTextRoom / (kDigitWidth * static_cast<float>(std::max<std::size_t>(text.size(), 1)));
    return std::min(kFontSize, wanted);
}

void BadgeNode::MakeTextSprite() {
    fontSize_ = FontSizeForText(textString_);
    badgeTextSprite_ = Sprite::FromString(context_.GetResources(), {TextureKind::Text, textString_, 0},
                                          textString_, textDimensions_, TextAlignment::Centre, fontSize_,
                                          textColour_, textBackgroundColour_);
    // A sprite made in the middle of a fade takes the current opacity, so it does not flash at
    // full strength.
    if (badgeTextSprite_) badgeTextSprite_->SetAlphaMultiplier(GetAlphaMultiplier());
}

void BadgeNode::ProcessMessage(const Json& message) {
    const auto identifier = ReadString(message, "identifier");
    if (identifier == "update") {
        const auto text = ReadString(message, "text");
        if (!text) return;
        if (badgeTextSprite_) badgeTextSprite_->Shutdown();
        badgeTextSprite_.reset();
        // The text must be stored before `MakeTextSprite`, which reads it for the font size, the
        // texture key and the picture.
        textString_ = *text;
        MakeTextSprite();
        targetScale_ = {kTextHalfSize + 8.0f * static_cast<float>(textString_.size()), kHalfSize};
        targetPosition_ = DeterminePositionFromCorner(corner_, textString_.size(), context_.GetScreenSize());
    } else if (identifier == "shutdown") {
        // A later "update" still changes the text but leaves this target alone, so the badge goes
        // on fading.
        targetAlphaMultiplier_ = 0;
        shutdownWhenTargetAlphaMultiplierReached_ = true;
    }
}

void BadgeNode::UpdateWithTimestep(double /*timestep*/, double nominalTimestepFactor) {
    const float f = static_cast<float>(nominalTimestepFactor);
    UpdateMatrices();
    const float alpha = GetAlphaMultiplier();
    if (std::fabs(targetAlphaMultiplier_ - alpha) > kArrived) {
        // At a factor of 1 a fade in runs 0.4, 0.64, 0.784 and so on. The clamp matters when a
        // long step makes the share exceed 1 and overshoot.
        SetAlphaMultiplier(
            std::clamp(alpha + f * kAlphaEasing * (targetAlphaMultiplier_ - alpha), 0.0f, 1.0f));
    } else if (shutdownWhenTargetAlphaMultiplierReached_) {
        RemoveFromScene();
    }
    // Growing eases; shrinking stops at the target at once.
    Point2f scale = GetScale();
    for (float Point2f::*axis : {&Point2f::x, &Point2f::y}) {
        if (std::fabs(targetScale_.*axis - scale.*axis) > kArrived) {
            // From 16 to 24 the first nominal step gives 21.6; from 24 to 16 it would give 18.4,
            // which the upper bound cuts to 16.
            scale.*axis = std::min(std::max(Eased(scale.*axis, targetScale_.*axis, f * kMotionEasing), 0.0f),
                                   targetScale_.*axis);
        }
    }
    Point2f position = GetPosition();
    for (float Point2f::*axis : {&Point2f::x, &Point2f::y}) {
        position.*axis = Eased(position.*axis, targetPosition_.*axis, f * kMotionEasing);
    }
    SetScale(scale);
    SetPosition(position);
}

void BadgeNode::UpdateMatrices() {
    if (badgeSprite_) badgeSprite_->SetMatrix(Translation(GetPosition()) * Scaling(GetScale()));
    if (badgeTextSprite_) {
        // The text has a fixed scale and its own offset, so the disc can widen without stretching
        // the digits.
        badgeTextSprite_->SetMatrix(Translation(GetPosition() + textOffset_) *
                                    Scaling({textScale_, textScale_}));
    }
}

void BadgeNode::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    // Set on every draw because `BubbleNode` leaves a different blend function behind. The disc
    // goes first so that the text lies on top.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (badgeSprite_) badgeSprite_->DrawWithProjection(projection, projectionMatrixChanged);
    if (badgeTextSprite_) badgeTextSprite_->DrawWithProjection(projection, projectionMatrixChanged);
}

void BadgeNode::SetAlphaMultiplier(float alpha) {
    PlainSceneNode::SetAlphaMultiplier(alpha);
    if (badgeSprite_) badgeSprite_->SetAlphaMultiplier(alpha);
    if (badgeTextSprite_) badgeTextSprite_->SetAlphaMultiplier(alpha);
}

void BadgeNode::RemoveFromScene() {
    context_.GetScene().RemoveNode(static_cast<const SceneNode*>(this));
}

void BadgeNode::Shutdown() {
    // Drawing, matrices and opacity all test for null sprites, so calls that come after this,
    // including a second `Shutdown`, do no harm.
    if (badgeSprite_) badgeSprite_->Shutdown();
    if (badgeTextSprite_) badgeTextSprite_->Shutdown();
    badgeSprite_.reset();
    badgeTextSprite_.reset();
}

}  // namespace bubblegui
