/*
 * Gives simple nodes a ready implementation of the abstract part of SceneNode, as plain stored
 * values without side effects. The update, draw, message and touch operations keep their empty
 * defaults, so a derived class overrides just what it needs.
 */
#pragma once

#include "publisher/bubblegui/scene/scene_node.hpp"

namespace bubblegui {

/// A scene node that only stores its properties: it is hit by nothing, stands still and has the radius of
/// half its diameter. Effects and other simple nodes start from it.
class PlainSceneNode : public SceneNode {
public:
    // Scenegraph::PointCollision therefore passes over such a node and finds whatever else lies at
    // the point.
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
    // Zero even when a speed and a direction are set; a derived class that moves must override
    // this.
    Point2f GetVelocity() const override { return {}; }
    // A diameter of 10 gives 5; the stored scale is not applied.
    float GetRadius() const override { return diameter_ * 0.5f; }
    void SetCollisionEnabled(bool enabled) override { collisionEnabled_ = enabled; }
    bool IsCollisionEnabled() const override { return collisionEnabled_; }
    void SetAllowCollisionChanges(bool allow) override { allowCollisionChanges_ = allow; }
    bool GetAllowCollisionChanges() const override { return allowCollisionChanges_; }
    void SetAlphaMultiplier(float alpha) override { alphaMultiplier_ = alpha; }
    float GetAlphaMultiplier() const override { return alphaMultiplier_; }

    void SetDiameter(float diameter) { diameter_ = diameter; }
    float GetDiameter() const { return diameter_; }

private:
    Point2f position_;
    Point2f direction_;
    Point2f scale_;
    Point2f rotation_;
    float speed_ = 0;
    float diameter_ = 0;
    float alphaMultiplier_ = 1;
    // Off by default, and Scenegraph::NodeCollision skips nodes with this off.
    bool collisionEnabled_ = false;
    bool allowCollisionChanges_ = false;
};

}  // namespace bubblegui
