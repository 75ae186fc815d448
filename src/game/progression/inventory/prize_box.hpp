#pragma once

#include <string>
#include <vector>

#include "game/progression/inventory/prize.hpp"

namespace game {

/// The six kinds of box, one for each kind of item.
enum class PrizeBoxType { Mixed = 0, Signs = 1, Cars = 2, Workers = 3, Journeys = 4, Postcards = 5 };

/// The box that an item of the kind opens.
constexpr PrizeBoxType ToPrizeBoxType(ItemKind kind) {
    return static_cast<PrizeBoxType>(kind);
}

/// An opened item: four different pieces of its theme and one reward.
class PrizeBox {
public:
    explicit PrizeBox(PrizeBoxType type) : type_(type) {}

    PrizeBoxType GetType() const { return type_; }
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
    PrizeBoxType type_;
    std::vector<Prize*> prizes_;
};

}  // namespace game
