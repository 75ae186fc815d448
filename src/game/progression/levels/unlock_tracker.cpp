/*
 * Matches progress values against the requirements of one kind. Report latches and announces new
 * successes, while Evaluate only rewrites the flags.
 */
#include "game/progression/levels/unlock_tracker.hpp"

#include <algorithm>

namespace game {

const UnlockRequirement* UnlockTracker::FindByName(std::string_view name) const {
    const auto found = std::ranges::find(requirements_, name, &UnlockRequirement::GetName);
    return found == requirements_.end() ? nullptr : found->get();
}

Subscription UnlockTracker::Register(IUnlockListener& listener, const UnlockRequirement& requirement) {
    listener.Watch(requirement);
    // The event is keyed by the requirement's address and the callback holds references, so
    // listener and requirement must both outlive the subscription.
    return listeners_[&requirement].Subscribe(
        [&listener, &requirement] { listener.OnUnlocked(requirement); });
}

void UnlockTracker::Report(UnlockKind kind, int value) {
    for (const auto& requirement : requirements_) {
        // Test comes last because it changes the flag; skipping reached requirements keeps a later
        // report from announcing them again.
        if (requirement->GetKind() != kind || requirement->IsReached() || !requirement->Test(value)) continue;
        listeners_[requirement.get()].Raise();
        RequirementReached.Raise(*requirement);
    }
}

void UnlockTracker::Evaluate(UnlockKind kind, int value) {
    for (const auto& requirement : requirements_) {
        if (requirement->GetKind() == kind) requirement->Evaluate(value);
    }
}

}  // namespace game
