#pragma once

#include <memory>
#include <string_view>

#include "base/json.hpp"
#include "base/time_span.hpp"
#include "publisher/bubblegui/scene/scene_node.hpp"

namespace framework {
class SoundEffectInstance;
}

namespace bubblegui {

struct GuiResources;
class Scenegraph;

/// Plays one sound of the theme once, through the game's effects, and takes itself out of the scene when the
/// sound has had its time. It sounds only while the game's sound is on and the theme has the capability
/// "audio".
class AudioNode : public SceneNode {
public:
    static constexpr const char* kClassName = "AudioNode";

    /// From "name", "extension" and "volume" (0 to 1; 1 when missing or not a number). Null, after a log
    /// line, when the sound cannot start; null without a line when the game or the theme is silent.
    static std::shared_ptr<AudioNode> Create(GuiResources& resources, Scenegraph& scene,
                                             const Json& description);

    AudioNode(Scenegraph& scene, std::unique_ptr<framework::SoundEffectInstance> voice, TimeSpan duration);
    ~AudioNode() override;

    void UpdateWithTimestep(double timestep, double nominalTimestepFactor) override;
    /// Stops the sound.
    void Shutdown() override;
    bool IsPlaying() const;

    // SceneNode: no hits; the rest is only stored.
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
    Point2f GetVelocity() const override { return {}; }
    float GetRadius() const override { return diameter_ * 0.5f; }
    void SetCollisionEnabled(bool enabled) override { collisionEnabled_ = enabled; }
    bool IsCollisionEnabled() const override { return collisionEnabled_; }
    void SetAllowCollisionChanges(bool allow) override { allowCollisionChanges_ = allow; }
    bool GetAllowCollisionChanges() const override { return allowCollisionChanges_; }
    void SetAlphaMultiplier(float /*alpha*/) override {}
    float GetAlphaMultiplier() const override { return 1; }

private:
    Scenegraph& scene_;
    std::unique_ptr<framework::SoundEffectInstance> voice_;
    TimeSpan duration_;
    TimeSpan played_;
    bool collisionEnabled_ = false;
    bool allowCollisionChanges_ = false;
    float speed_ = 0;
    float diameter_ = 0;
    Point2f position_;
    Point2f rotation_;
    Point2f scale_;
    Point2f direction_;
};

}  // namespace bubblegui
