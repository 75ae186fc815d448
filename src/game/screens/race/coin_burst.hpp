#pragma once

#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A pile of gems in the middle of an element, which fly sideways one after another and land in sparkles.
class CoinBurst {
public:
    CoinBurst(int count, float displacement, UiElement& parent);
    ~CoinBurst();

    /// Raised once, after the last sparkle; by Start itself when the pile is empty.
    Event<> Completed;

    void Start();

private:
    void LaunchNext();
    void Land(UiElement& coin);

    /// Holds the coins and sparkles, so that they go when the burst does.
    UiElementPtr stage_;
    std::vector<UiElementPtr> pile_;
    float displacement_;
    int unfinished_;
    bool started_ = false;
    bool firstLandingPending_ = true;
    Lifetime lifetime_;
};

}  // namespace game
