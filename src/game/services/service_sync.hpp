#pragma once

#include "game/core/passive_component.hpp"

namespace game {

/// Tells the online services how far the player has come.
class ServiceSync final : public PassiveComponent<ServiceSync> {
public:
    explicit ServiceSync(Game& game) : PassiveComponent(game) {}

    /// The menu's hook for platforms that synchronise at its start. This one has nothing to do there.
    void Sync() {}
    /// Checks the cloud save, submits the scores and reports rank and balances.
    static void ReportPlayerState();
};

}  // namespace game
