#pragma once

#include <string>
#include <vector>

#include "game/progression/inventory/prize.hpp"

namespace game {

/// An opened item: four different pieces of its theme and one reward.
class PrizeBox {
public:
    explicit PrizeBox(ItemKind type) : type_(type) {}

    ItemKind GetType() const { return type_; }
    PieceCategory GetCategory() const;
    /// The atlas region of the box's picture.
    std::string GetName() const;
    /// What the player calls it, as a translation key.
    const char* GetTitle() const;
    const std::vector<Prize*>& GetPrizes() const { return prizes_; }

    /// Draws the five prizes afresh.
    void Fill();
    /// Orders them as `Prize::CompareTo` does. Claiming changes that order, so sort first.
    void Sort();
    /// Does not save.
    void ClaimAll() const;

private:
    ItemKind type_;
    std::vector<Prize*> prizes_;
};

}  // namespace game
