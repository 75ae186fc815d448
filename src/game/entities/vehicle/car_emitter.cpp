/*
 * Releases puff sprites at a car's exhaust anchors at a steady interval, then fades and jostles
 * each one until it can be used again. SetEmitting connects Update to the frame tick. Update
 * emits, ages the puffs in the air and disconnects itself once emission is off and the last puff
 * has faded. Visibility is the pool's only bookkeeping: a hidden puff is free, a visible one is in
 * use.
 */
#include "game/entities/vehicle/car_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "base/content_names.hpp"
#include "base/name_family.hpp"
#include "base/random_source.hpp"
#include "engine/scene/nodes/animated_sprite.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr float kEmitInterval = 0.04f;  // s
constexpr float kPuffLife = 0.15f;      // s
// A puff lives 0.15 s and a new one comes every 0.04 s, which makes 3.75 at a time, so four per
// pipe are enough.
constexpr size_t kPuffsPerAttachment = 4;
constexpr NameFamily kPuffFrames{"puff_{0}"_region, 0, 4};
constexpr int kFramesPerSecond = 33;

constexpr float kAttachmentDepth = -1;
constexpr float kPuffDepth = 5;

// Per update.
constexpr int kWobbleDegrees = 5;
constexpr float kJitter = 0.5f;  // display units

constexpr int kFullTurnDegrees = 360;

}  // namespace

CarEmitter::CarEmitter(const ObjectTemplate& definition, CarView& view) : EntityComponent(Key) {
    // Anchors missing from the template are skipped. With none at all the pool is empty and
    // nothing is ever emitted.
    for (const std::string_view name : level_format::kExhaustAnchors) {
        const auto anchor = definition.attachPoints.find(name);
        if (anchor == definition.attachPoints.end()) continue;
        const auto& attachment = attachments_.emplace_back(view.GetRoot().Add<DisplayNode>());
        attachment->SetPosition(anchor->second);
        attachment->SetDepth(kAttachmentDepth);
    }

    const auto frames = LevelNodes::GetFrames(kPuffFrames);
    pool_.resize(attachments_.size() * kPuffsPerAttachment);
    for (auto& puff : pool_) {
        // The view's root must already have a parent when the emitter is built, since the puffs
        // are added there.
        puff = view.GetRoot().GetParent()->Add<AnimatedSprite>(frames, kFramesPerSecond);
        puff->SetDepth(kPuffDepth);
        puff->SetVisible(false);
    }
}

void CarEmitter::SetEmitting(bool emitting) {
    emitting_ = emitting;
    // Switching back on while old puffs still fade finds the tick connected. A second subscription
    // would age them twice per frame.
    if (!emitting || tick_.IsConnected()) return;
    tick_ = FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { Update(time); });
}

int CarEmitter::CountPuffs() const {
    return static_cast<int>(std::ranges::count_if(pool_, &DisplayNode::IsVisible));
}

void CarEmitter::Update(const GameTime& time) {
    if (emitting_) emitTimer_ += time.GetElapsedSeconds();
    if (emitTimer_ >= kEmitInterval) {
        // Keeps the remainder so the rhythm does not drift. A slow frame of 0.1 s leaves 0.02 s
        // and still gives one puff per pipe, not two.
        emitTimer_ = std::fmod(emitTimer_, kEmitInterval);
        for (const auto& attachment : attachments_) Emit(*attachment);
    }
    for (const auto& puff : pool_) {
        if (puff->IsVisible()) Age(*puff, time);
    }
    // Waits for the last puff, which would otherwise hang in the air half faded.
    if (!emitting_ && CountPuffs() == 0) tick_.Reset();
}

void CarEmitter::Emit(const DisplayNode& attachment) {
    const auto unused = std::ranges::find_if_not(pool_, &DisplayNode::IsVisible);
    // With every puff in use, this one is simply left out.
    if (unused == pool_.end()) return;
    AnimatedSprite& puff = **unused;
    // The puff is not a child of the car, so it needs the pipe's world position and not its local
    // one.
    puff.SetPosition(attachment.GetWorldPosition());
    puff.SetAlpha(1);
    puff.SetRotationDegrees(static_cast<float>(RandomSource::Shared().Next(kFullTurnDegrees)));
    puff.SetVisible(true);
    puff.Reset();
}

void CarEmitter::Age(AnimatedSprite& puff, const GameTime& time) {
    // A frame of 0.03 s takes off 0.2, so a puff fades in five such frames. A new puff is already
    // aged in the update that emits it.
    puff.SetAlpha(puff.GetAlpha() - time.GetElapsedSeconds() / kPuffLife);
    if (puff.GetAlpha() <= 0) return puff.SetVisible(false);

    RandomSource& random = RandomSource::Shared();
    puff.Update(time);
    puff.SetRotationDegrees(puff.GetRotationDegrees() +
                            static_cast<float>(random.Next(-kWobbleDegrees, kWobbleDegrees)));
    const Vector2 drift{random.NextFloat(-kJitter, kJitter), random.NextFloat(-kJitter, kJitter)};
    puff.SetPosition(puff.GetPosition() + drift);
}

// The puffs hang outside the view's root and would not leave with it, so each is detached here.
// The tick ends first, so that no update meets the emptied lists.
void CarEmitter::Dispose() {
    tick_.Reset();
    for (const auto& attachment : attachments_) attachment->SetParent(nullptr);
    for (const auto& puff : pool_) puff->SetParent(nullptr);
    attachments_.clear();
    pool_.clear();
}

}  // namespace game
