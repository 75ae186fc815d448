#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/progression/levels/unlock_requirement.hpp"

namespace game {

/// A part of the game that waits for a requirement.
class IUnlockListener {
public:
    virtual ~IUnlockListener() = default;

    /// Told on registering. The requirement lives as long as the profile.
    virtual void Watch(const UnlockRequirement& requirement) = 0;
    /// Told once, when the requirement is reached during play.
    virtual void OnUnlocked(const UnlockRequirement& requirement) = 0;
};

/// Holds the unlock requirements and tells their listeners when they are reached. Nothing of it is saved.
class UnlockTracker {
public:
    Event<const UnlockRequirement&> RequirementReached;

    void Add(std::unique_ptr<UnlockRequirement> requirement) {
        requirements_.push_back(std::move(requirement));
    }
    /// Null when there is none.
    const UnlockRequirement* FindByName(std::string_view name) const;

    /// The listener is called for as long as the handle lives.
    Subscription Register(IUnlockListener& listener, const UnlockRequirement& requirement);

    /// Progress made during play: announces each requirement that it reaches.
    void Report(UnlockKind kind, int value);
    /// Progress found by a load: sets and clears requirements silently.
    void Evaluate(UnlockKind kind, int value);

private:
    std::vector<std::unique_ptr<UnlockRequirement>> requirements_;
    std::map<const UnlockRequirement*, Event<>> listeners_;
};

}  // namespace game
