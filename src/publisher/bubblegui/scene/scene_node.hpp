#pragma once

#include "base/json.hpp"
#include "publisher/bubblegui/geometry.hpp"
#include "publisher/bubblegui/scene/touch_input.hpp"

namespace bubblegui {

/// Anything drawn over the game by the bubble GUI. A class that can be made by name registers a factory with
/// the scene (`Scenegraph::RegisterNodeClass`) under its `kClassName`. Positions are scene points with the
/// origin at the lower left and y upwards; hit tests take view points with y downwards. The optional
/// operations do nothing here, and the three gesture questions answer yes, yes and no.
class SceneNode {
public:
    SceneNode() = default;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;
    virtual ~SceneNode() = default;

    virtual bool HitTestPoint(Point2f viewPoint) const = 0;
    /// Whether a circle of that scene centre and radius touches this node.
    virtual bool HitTestPoint(Point2f centre, float radius) const = 0;

    virtual void SetPosition(Point2f position) = 0;
    virtual Point2f GetPosition() const = 0;
    virtual void SetDirection(Point2f direction) = 0;
    virtual Point2f GetDirection() const = 0;
    virtual void SetScale(Point2f scale) = 0;
    virtual Point2f GetScale() const = 0;
    virtual void SetRotation(Point2f rotation) = 0;
    virtual Point2f GetRotation() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float GetSpeed() const = 0;
    virtual Point2f GetVelocity() const = 0;
    virtual float GetRadius() const = 0;
    virtual void SetCollisionEnabled(bool enabled) = 0;
    virtual bool IsCollisionEnabled() const = 0;
    virtual void SetAllowCollisionChanges(bool allow) = 0;
    virtual bool GetAllowCollisionChanges() const = 0;
    virtual void SetAlphaMultiplier(float alpha) = 0;
    virtual float GetAlphaMultiplier() const = 0;

    /// Called when the node leaves the scene, also when the whole scene is cleared; may come more than once.
    virtual void Shutdown() {}
    virtual void ProcessMessage(const Json& /*message*/) {}
    /// Seconds, and the step as a multiple of 1/30 s.
    virtual void UpdateWithTimestep(double /*timestep*/, double /*nominalTimestepFactor*/) {}
    /// `projection` is 16 floats in column order.
    virtual void DrawWithProjection(const float* /*projection*/, bool /*projectionMatrixChanged*/) {}

    virtual void TouchesBegan(const ViewTouch& /*touch*/) {}
    virtual void TouchesMoved(const ViewTouch& /*touch*/) {}
    virtual void TouchesEnded(const ViewTouch& /*touch*/) {}
    virtual void TouchesCancelled(const ViewTouch& /*touch*/) {}
    virtual void GestureRecognised(Gesture& /*gesture*/) {}
    virtual bool GestureRecognizerShouldBegin(const Gesture& /*gesture*/) { return true; }
    virtual bool GestureRecognizerShouldReceiveTouch(const Gesture& /*gesture*/, const ViewTouch& /*touch*/) {
        return true;
    }
    virtual bool GestureRecognizerShouldRecognizeSimultaneously(const Gesture& /*gesture*/,
                                                                const Gesture& /*other*/) {
        return false;
    }
};

}  // namespace bubblegui
