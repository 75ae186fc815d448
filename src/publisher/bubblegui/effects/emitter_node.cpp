/*
 * Emits short-lived sprites from a JSON description and animates them until their lives end. An
 * update keeps a fixed order: it advances the clock, emits until the average rate is met, ages and
 * moves the particles, drops the expired ones, and removes the emitter when its time is up and
 * none remain. The emitter owns its particles, but their sounds become separate nodes of the scene
 * and can outlast it.
 */
#include "publisher/bubblegui/effects/emitter_node.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "publisher/bubblegui/effects/audio_node.hpp"
#include "publisher/bubblegui/gui_resources.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace bubblegui {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr double kFadeStart = 0.6;  // of the particle's life
constexpr double kFadeRate = 0.15;
// A gap to the target alpha no wider than this counts as closed, and the fade stops there.
constexpr float kAlphaTolerance = 0.001f;

float ReadFloat(const Json& description, std::string_view name, float fallback) {
    return static_cast<float>(offers::ReadNumber(description, name).value_or(fallback));
}

}  // namespace

void EmittedObjectWrapper::SetDirection(Point2f newDirection) {
    const float length = newDirection.Length();
    // (3, 4) has length 5 and becomes about (0.6, 0.8), so speed alone sets the pace. The test
    // keeps (0, 0) from a division by zero.
    direction = length > 0 ? newDirection * (1 / length) : Point2f{};
}

void EmittedObjectWrapper::UpdateMatrix() {
    if (!object) return;
    const float angle = rotation.x;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 matrix;
    // Column order: the first four values are where the x axis goes, the last four the position.
    // The quad is turned first and then scaled along the scene's axes, so at a quarter turn
    // scale.x is still the half width.
    matrix.m = {scale.x * c, scale.y * s, 0, 0, -scale.x * s, scale.y * c, 0, 0,
                0,           0,           0, 0, position.x,   position.y,  0, 1};
    object->SetMatrix(matrix);
}

EmitterNode::EmitterNode(GuiResources& resources, Scenegraph& scene, const Json& dictionary)
    : resources_(resources), scene_(scene) {
    if (const Json* properties = offers::ReadRecord(dictionary, "objectProperties"))
        objectProperties_ = *properties;
    // Room for the default maximum, since the setters can run only after construction; a larger
    // maximum makes the vector grow.
    emittedObjects_.reserve(maximumNumberOfObjectsToEmit_);
}

EmitterNode::~EmitterNode() = default;

void EmitterNode::UpdateWithTimestep(double timestep, double nominalTimestepFactor) {
    time_ += timestep;
    const auto emittedRate = [this] { return static_cast<float>(totalNumberOfObjectsEmitted_ / time_); };
    // The rate is an average since the start. At 20 per second, a first step of 0.25 s emits five
    // particles, because 5 / 0.25 reaches 20. Testing time_ > 0 before the rate avoids dividing by
    // zero.
    if (time_ < duration_ && time_ > 0 && numberOfObjectsToEmitPerSecond_ > emittedRate()) {
        do {
            if (totalNumberOfObjectsEmitted_ >= maximumNumberOfObjectsToEmit_) break;
            if (emittedObjects_.size() >= maximumNumberOfObjectsActive_) break;
            // A failure leaves the count, and so the rate, unchanged; without this break the loop
            // would not end. The next update tries again.
            if (!EmitSprite()) break;
        } while (emittedRate() < numberOfObjectsToEmitPerSecond_);
    }

    for (auto& particle : emittedObjects_) {
        // Particles emitted above are aged in this same update, so one whose duration is no longer
        // than the timestep goes before it is drawn.
        particle->time += timestep;
        if (particle->time < particle->duration) {
            UpdateSprite(*particle, timestep, nominalTimestepFactor);
        } else if (particle->object) {
            // The sprite is shut down before it is destroyed. Its empty pointer then marks the
            // particle for the erase below, which keeps the loop from changing the vector it
            // walks.
            particle->object->Shutdown();
            particle->object.reset();
        }
    }
    std::erase_if(emittedObjects_, [](const auto& particle) { return !particle->object; });

    if (time_ >= duration_ && emittedObjects_.empty()) scene_.RemoveNode(this);
}

bool EmitterNode::EmitSprite() {
    const auto image = FindString(objectProperties_, "image").value_or("");
    const auto identifier = FindString(objectProperties_, "identifier").value_or("");
    auto sprite = Sprite::FromImageFile(resources_, {TextureKind::ThemeImage, identifier, 0}, image);
    if (!sprite) return false;

    auto particle = std::make_unique<EmittedObjectWrapper>();
    particle->object = std::move(sprite);
    particle->duration = offers::ReadNumber(objectProperties_, "duration").value_or(0);
    particle->SetDirection(
        {ReadFloat(objectProperties_, "directionX", 0), ReadFloat(objectProperties_, "directionY", 0)});
    particle->speed = ReadFloat(objectProperties_, "speed", 0);
    particle->scale = {ReadFloat(objectProperties_, "scaleX", 1), ReadFloat(objectProperties_, "scaleY", 1)};
    particle->rotateZ = ReadFloat(objectProperties_, "rotateZ", 0);
    particle->scaleFactor = ReadFloat(objectProperties_, "scaleFactor", 1);
    particle->alphaMultiplier = ReadFloat(objectProperties_, "alphaMult", 1);
    particle->targetAlphaMultiplier = ReadFloat(objectProperties_, "targetAlphaMult", 1);

    RandomSource& random = *resources_.random;
    const auto randomAngle = [&] { return static_cast<float>(random.Next(360)) * kRadiansPerDegree; };
    const auto randomFraction = [&] { return static_cast<float>(random.Next(100)) / 100; };
    const float radius = GetRadius();
    const Point2f centre = GetPosition();
    switch (emitterType_) {
        case EmitterType::Point: particle->position = centre; break;
        case EmitterType::Disc: {
            const float angle = randomAngle();
            const float u = randomFraction();
            const float v = randomFraction();
            // Each axis has its own random fraction, yet the point stays within the radius. At 90
            // degrees with u = 0.5 it lies half a radius to the side, whatever v is.
            particle->position = {centre.x + std::sin(angle) * radius * u,
                                  centre.y + std::cos(angle) * radius * v};
            break;
        }
        case EmitterType::Ring: {
            const float angle = randomAngle();
            // Replaces the described direction with one straight out from the centre. At 90
            // degrees the particle moves along (1, 0), and the turn of -90 degrees points the
            // picture's (0, 1) side the same way.
            particle->rotation = {-angle, 0};
            particle->direction = {std::sin(angle), std::cos(angle)};
            particle->position = {centre.x + std::sin(angle) * radius, centre.y + std::cos(angle) * radius};
            break;
        }
    }
    // UpdateSprite renews the matrix only after a change, so a still particle depends on this one.
    particle->UpdateMatrix();
    emittedObjects_.push_back(std::move(particle));
    CreateEmissionAudioNode();
    // Counted only on success, because the emission rate is worked out from this number.
    ++totalNumberOfObjectsEmitted_;
    return true;
}

void EmitterNode::CreateEmissionAudioNode() {
    const Json* audio = offers::ReadRecord(objectProperties_, "audio");
    if (!audio || !resources_.themes.ActiveThemeHasCapability(ThemeManager::kAudioCapability)) return;
    if (auto node = AudioNode::Create(resources_, scene_, *audio)) scene_.AddNode(std::move(node));
}

void EmitterNode::UpdateSprite(EmittedObjectWrapper& particle, double timestep,
                               double nominalTimestepFactor) {
    const auto dt = static_cast<float>(timestep);
    const auto factor = static_cast<float>(nominalTimestepFactor);
    bool moved = false;
    if (particle.speed > 0) {
        particle.position += particle.direction * (particle.speed * dt);
        moved = true;
    }
    // Without a duration the particle counts as at its end, which also avoids a division by zero.
    const double progress = particle.duration > 0 ? particle.time / particle.duration : 1;
    if (progress > kFadeStart &&
        std::fabs(particle.targetAlphaMultiplier - particle.alphaMultiplier) > kAlphaTolerance) {
        // Closes a share of the gap that grows with age. At progress 0.8 and factor 1 the share is
        // 0.8 * 0.15 = 0.12, so an alpha of 1 heading for 0 drops to 0.88.
        particle.alphaMultiplier += factor * (particle.targetAlphaMultiplier - particle.alphaMultiplier) *
                                    static_cast<float>(progress * kFadeRate);
        particle.object->SetAlphaMultiplier(particle.alphaMultiplier);
    }
    if (particle.scaleFactor != 1) {
        // Takes the part of a nominal step that has passed: size 2 with scaleFactor 1.1 and factor
        // 0.5 grows to 2.1.
        const auto grow = [&](float s) { return s + factor * (s * particle.scaleFactor - s); };
        particle.scale = {grow(particle.scale.x), grow(particle.scale.y)};
        moved = true;
    }
    if (particle.rotateZ != 0) {
        particle.rotation.x += dt * particle.rotateZ;
        moved = true;
    }
    if (moved) particle.UpdateMatrix();
}

void EmitterNode::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Erasing keeps the order of emission, so newer particles are drawn over older ones.
    for (const auto& particle : emittedObjects_) {
        if (particle->object) particle->object->DrawWithProjection(projection, projectionMatrixChanged);
    }
}

void EmitterNode::Shutdown() {
    for (const auto& particle : emittedObjects_) {
        if (particle->object) particle->object->Shutdown();
    }
    emittedObjects_.clear();
}

}  // namespace bubblegui
