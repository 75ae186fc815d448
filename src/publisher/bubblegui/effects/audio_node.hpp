#pragma once

#include <memory>
#include <string_view>

#include "base/json.hpp"
#include "base/time_span.hpp"
#include "publisher/bubblegui/scene/plain_scene_node.hpp"

namespace framework {
class SoundEffectInstance;
}

namespace bubblegui {

struct GuiResources;
class Scenegraph;

/// Plays one sound of the theme once, through the game's effects, and takes itself out of the scene when the
/// sound has had its time. It sounds only while the game's sound is on and the theme has the capability
/// "audio".
class AudioNode : public PlainSceneNode {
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

    void SetAlphaMultiplier(float /*alpha*/) override {}
    float GetAlphaMultiplier() const override { return 1; }

private:
    Scenegraph& scene_;
    std::unique_ptr<framework::SoundEffectInstance> voice_;
    TimeSpan duration_;
    TimeSpan played_;
};

}  // namespace bubblegui
