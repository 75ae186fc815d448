/*
 * Keeps the running state of one run: periodic steps, the targets reached, and the placing of
 * physics bodies. Registering an item looks up its template through a cache and queues it; an
 * update then adds the frame's time to the active items and calls the steps whose period is full.
 * The targets also govern the timing side, because no step is called once eight are known. A
 * target must be added before it can be marked as reached.
 */
#include "game/physics/shape_body_builder.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "game/core/game_manager.hpp"
#include "game/physics/physics_units.hpp"

namespace game {
namespace {

bool Holds(const std::vector<EntityPtr>& entities, const Entity& entity) {
    return std::ranges::any_of(entities, [&](const EntityPtr& held) { return held.get() == &entity; });
}

}  // namespace

void TimedItem::Release() {
    active = false;
    step = nullptr;
    value = nullptr;
}

ShapeBodyBuilder::ShapeBodyBuilder(LevelPlayState* playState) : playState_(playState) {
    // A record that no file has filled: not even a file's scale of 1 or its visibility.
    scratchPlacement_.scale = 0;
    scratchPlacement_.visible = false;
}

void ShapeBodyBuilder::Reset() {
    playState_ = nullptr;
    for (const auto& item : timedItems_) item->Release();
    timedItems_.clear();
    knownTargets_.clear();
}

void ShapeBodyBuilder::Update(TimeSpan elapsed) {
    const auto milliseconds = static_cast<float>(elapsed.GetTotalMilliseconds());
    // Items that a step registers begin with the next update.
    const std::size_t count = timedItems_.size();
    // By index, because a step that registers an item may make the vector grow and so invalidate
    // its iterators. The item itself stays put behind its pointer.
    for (std::size_t i = 0; i < count; ++i) {
        TimedItem& item = *timedItems_[i];
        if (!item.active) continue;
        item.accumulated += milliseconds;
        if (item.accumulated < static_cast<float>(item.period)) continue;
        // Keeps only the remainder, so a long frame gives one step, not several: with a period of
        // 100, 90 + 130 = 220 gives one step and leaves 20. The time is used up even when the
        // target limit holds the step back.
        item.accumulated = std::fmod(item.accumulated, static_cast<float>(item.period));
        if (knownTargets_.size() < kMaxTargetsForSteps && item.step) item.step(item);
    }
}

TimedItem& ShapeBodyBuilder::RegisterItem(std::string key, int period, TimedItem::Step step) {
    if (period <= 0) {
        throw std::invalid_argument(fmt::format("The timed item \"{}\" has a period of {} ms", key, period));
    }
    auto item = std::make_unique<TimedItem>();
    item->period = period;
    item->step = std::move(step);
    // Must come before the key is moved from.
    item->value = LookUp(key);
    item->key = std::move(key);
    return *timedItems_.emplace_back(std::move(item));
}

const ObjectTemplate* ShapeBodyBuilder::LookUp(std::string_view key) {
    const auto found = itemLookup_.find(key);
    if (found != itemLookup_.end()) return found->second;
    const ObjectTemplate* value = GameManager::Instance->GetObjectTemplates().TryGet(key);
    // A missing template is stored as null too, so its name is not searched for again.
    itemLookup_.emplace(std::string(key), value);
    return value;
}

Vector2 ShapeBodyBuilder::PlaceBody(b2Body& body, Vector2 position, float rotationDegrees) {
    scratchPlacement_.x = position.x;
    scratchPlacement_.y = position.y;
    scratchPlacement_.rotation = rotationDegrees;
    const Vector2 placed{scratchPlacement_.x, scratchPlacement_.y};
    // Box2D takes metres and radians, and does not allow a body to be moved during a world step.
    body.SetTransform(ToB2(ToMetres(placed)), MathHelper::ToRadians(scratchPlacement_.rotation));
    return placed;
}

void ShapeBodyBuilder::AddKnownTarget(EntityPtr target) {
    if (target && !Holds(knownTargets_, *target)) knownTargets_.push_back(std::move(target));
}

bool ShapeBodyBuilder::MarkReached(Entity& target) {
    if (!Holds(knownTargets_, target)) throw std::invalid_argument("A target that is not known was reached");
    // This list outlives `Reset`, so a target that is added again afterwards still answers true.
    if (Holds(reachedTargets_, target)) return true;
    reachedTargets_.push_back(target.shared_from_this());
    return false;
}

}  // namespace game
