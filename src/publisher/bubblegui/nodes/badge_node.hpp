#pragma once

#include <memory>
#include <string>

#include "base/json.hpp"
#include "publisher/bubblegui/scene/scene_node.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"

namespace bubblegui {

class BubbleContext;

/// The counter in the corner beside the corner bubble: how many offers still wait there. It fades in where it
/// belongs; an "update" message eases it to a new text, and "shutdown" fades it out and removes it. It never
/// takes a touch. Without a text it shows only its disc.
class BadgeNode final : public SceneNode {
public:
    static constexpr const char* kClassName = "BadgeNode";
    static constexpr float kHalfSize = 16;        // points: the badge is 32 across
    static constexpr float kTextHalfSize = 8;     // points
    static constexpr float kTextBox = 32;         // points of the text's picture
    static constexpr float kFontSize = 34;        // points, bold, for one digit
    static constexpr float kAlphaEasing = 0.4f;   // of the remaining way per nominal step
    static constexpr float kMotionEasing = 0.7f;  // of the remaining way per nominal step
    static constexpr float kArrived = 0.001f;

    /// Reads "text" and "corner" (0 for anything but a number).
    BadgeNode(BubbleContext& context, const Json& data);
    ~BadgeNode() override;

    /// Where the badge of a text of `length` characters sits in a corner, so that its outer edges lie on the
    /// screen's.
    static Point2f DeterminePositionFromCorner(unsigned corner, std::size_t length, Point2f screenSize);
    /// A font size at which the text still fits its box.
    static float FontSizeForText(const std::string& text);

    void ProcessMessage(const Json& message) override;
    void UpdateWithTimestep(double timestep, double nominalTimestepFactor) override;
    void DrawWithProjection(const float* projection, bool projectionMatrixChanged) override;
    void Shutdown() override;
    void UpdateMatrices();
    void RemoveFromScene();

    bool HitTestPoint(Point2f /*viewPoint*/) const override { return false; }
    bool HitTestPoint(Point2f /*centre*/, float /*radius*/) const override { return false; }
    void SetPosition(Point2f position) override { position_ = position; }
    Point2f GetPosition() const override { return position_; }
    void SetDirection(Point2f direction) override { direction_ = direction; }
    Point2f GetDirection() const override { return direction_; }
    void SetScale(Point2f scale) override { scale_ = scale; }
    Point2f GetScale() const override { return scale_; }
    void SetRotation(Point2f rotation) override { rotation_ = rotation; }
    Point2f GetRotation() const override { return rotation_; }
    void SetSpeed(float speed) override { speed_ = speed; }
    float GetSpeed() const override { return speed_; }
    Point2f GetVelocity() const override { return velocity_; }
    float GetRadius() const override { return radius_; }
    void SetCollisionEnabled(bool enabled) override { collisionEnabled_ = enabled; }
    bool IsCollisionEnabled() const override { return collisionEnabled_; }
    void SetAllowCollisionChanges(bool allow) override { allowCollisionChanges_ = allow; }
    bool GetAllowCollisionChanges() const override { return allowCollisionChanges_; }
    void SetAlphaMultiplier(float alpha) override;
    float GetAlphaMultiplier() const override { return alphaMultiplier_; }

    const std::string& GetTextString() const { return textString_; }
    unsigned GetCorner() const { return corner_; }
    Point2f GetTargetScale() const { return targetScale_; }
    Point2f GetTargetPosition() const { return targetPosition_; }
    float GetTargetAlphaMultiplier() const { return targetAlphaMultiplier_; }
    Sprite* GetBadgeSprite() const { return badgeSprite_.get(); }
    Sprite* GetBadgeTextSprite() const { return badgeTextSprite_.get(); }

private:
    void MakeTextSprite();

    BubbleContext& context_;
    float textScale_ = kTextHalfSize;
    Point2f textDimensions_{kTextBox, kTextBox};
    Point2f textOffset_{0, 1};
    float fontSize_ = kFontSize;
    float alphaMultiplier_ = 0;
    float targetAlphaMultiplier_ = 1;
    unsigned corner_ = 0;
    bool shutdownWhenTargetAlphaMultiplierReached_ = false;
    bool collisionEnabled_ = false;
    bool allowCollisionChanges_ = false;
    float speed_ = 0;
    float radius_ = 0;
    std::unique_ptr<Sprite> badgeSprite_;
    std::unique_ptr<Sprite> badgeTextSprite_;
    std::string textString_;
    Colour4f textColour_{1, 1, 1, 1};
    Colour4f textBackgroundColour_{0, 0, 1, 0};
    Point2f position_;
    Point2f rotation_;
    Point2f scale_{kHalfSize, kHalfSize};
    Point2f direction_;
    Point2f velocity_;
    Point2f targetScale_{kHalfSize, kHalfSize};
    Point2f targetPosition_;
};

}  // namespace bubblegui
