#pragma once

#include <memory>
#include <string>

#include "base/json.hpp"
#include "publisher/bubblegui/scene/plain_scene_node.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"

namespace bubblegui {

class BubbleContext;

/// The counter in the corner beside the corner bubble: how many offers still wait there. It fades in where it
/// belongs; an "update" message eases it to a new text, and "shutdown" fades it out and removes it. It never
/// takes a touch. Without a text it shows only its disc.
class BadgeNode final : public PlainSceneNode {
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

    void SetAlphaMultiplier(float alpha) override;

    const std::string& GetTextString() const { return textString_; }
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
    float targetAlphaMultiplier_ = 1;
    unsigned corner_ = 0;
    bool shutdownWhenTargetAlphaMultiplierReached_ = false;
    std::unique_ptr<Sprite> badgeSprite_;
    std::unique_ptr<Sprite> badgeTextSprite_;
    std::string textString_;
    Colour4f textColour_{1, 1, 1, 1};
    Colour4f textBackgroundColour_{0, 0, 1, 0};
    Point2f targetScale_{kHalfSize, kHalfSize};
    Point2f targetPosition_;
};

}  // namespace bubblegui
