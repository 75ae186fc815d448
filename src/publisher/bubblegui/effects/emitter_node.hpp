#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/json.hpp"
#include "publisher/bubblegui/scene/plain_scene_node.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"

namespace bubblegui {

struct GuiResources;
class Scenegraph;

/// One particle: its sprite and how it moves, turns, grows and fades.
class EmittedObjectWrapper {
public:
    /// Made a unit vector; (0, 0) stays (0, 0).
    void SetDirection(Point2f direction);
    /// Gives the sprite its model-view matrix from the position, scale and rotation.
    void UpdateMatrix();

    Point2f direction;
    std::unique_ptr<Sprite> object;
    float rotateZ = 0;      ///< radians per second
    float scaleFactor = 1;  ///< growth per nominal step
    float speed = 0;        ///< points per second
    float targetAlphaMultiplier = 1;
    float alphaMultiplier = 1;
    double duration = 0;  ///< seconds of life
    double time = 0;      ///< seconds of age
    Point2f position;
    Point2f rotation;     ///< x: radians about the screen normal
    Point2f scale{1, 1};  ///< half width and half height
};

enum class EmitterType { Point = 0, Disc = 1, Ring = 2 };

/// Sends out particles of a theme picture at a rate for a time, then takes itself out of the scene once its
/// last particle has gone. Its creator sets the duration, rate, maximums, position, diameter and type, then
/// adds it to the scene; a duration of 0 ends it early. Durations are doubles, so a practically endless one
/// never stops counting. Particles with an "audio" description play it when the theme may sound.
class EmitterNode : public PlainSceneNode {
public:
    static constexpr const char* kClassName = "EmitterNode";

    /// Reads the particle description from "objectProperties".
    EmitterNode(GuiResources& resources, Scenegraph& scene, const Json& dictionary);
    ~EmitterNode() override;

    void UpdateWithTimestep(double timestep, double nominalTimestepFactor) override;
    void DrawWithProjection(const float* projection, bool projectionMatrixChanged) override;
    void Shutdown() override;

    /// False when the description makes no particle.
    bool EmitSprite();
    void CreateEmissionAudioNode();
    void UpdateSprite(EmittedObjectWrapper& particle, double timestep, double nominalTimestepFactor);

    void SetDuration(double seconds) { duration_ = seconds; }
    double GetDuration() const { return duration_; }
    double GetTime() const { return time_; }
    void SetNumberOfObjectsToEmitPerSecond(float rate) { numberOfObjectsToEmitPerSecond_ = rate; }
    void SetMaximumNumberOfObjectsToEmit(std::uint32_t maximum) { maximumNumberOfObjectsToEmit_ = maximum; }
    void SetMaximumNumberOfObjectsActive(std::uint32_t maximum) { maximumNumberOfObjectsActive_ = maximum; }
    void SetEmitterType(EmitterType type) { emitterType_ = type; }
    std::uint32_t GetTotalNumberOfObjectsEmitted() const { return totalNumberOfObjectsEmitted_; }
    const std::vector<std::unique_ptr<EmittedObjectWrapper>>& GetEmittedObjects() const {
        return emittedObjects_;
    }

    // No collisions and no fading of the emitter as a whole.
    void SetCollisionEnabled(bool /*enabled*/) override {}
    bool IsCollisionEnabled() const override { return false; }
    void SetAlphaMultiplier(float /*alpha*/) override {}
    float GetAlphaMultiplier() const override { return 1; }

private:
    GuiResources& resources_;
    Scenegraph& scene_;
    double time_ = 0;
    std::uint32_t totalNumberOfObjectsEmitted_ = 0;
    float numberOfObjectsToEmitPerSecond_ = 0;
    std::uint32_t maximumNumberOfObjectsToEmit_ = 100;
    std::uint32_t maximumNumberOfObjectsActive_ = 100;
    EmitterType emitterType_ = EmitterType::Point;
    Json objectProperties_;
    std::vector<std::unique_ptr<EmittedObjectWrapper>> emittedObjects_;
    double duration_ = 0;
};

}  // namespace bubblegui
