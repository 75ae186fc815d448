/*
 * Draws a box's prizes from the inventory, orders them and hands them out. A box holds bare
 * pointers to prizes that the inventory owns, so claiming changes the album itself, and the
 * inventory must outlive the box's prizes. A new box is empty until `Fill`; `Sort` and then
 * `ClaimAll` work on what it drew.
 */
#include "game/progression/inventory/prize_box.hpp"

#include <algorithm>
#include <cctype>

#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/profile_root.hpp"

namespace game {
namespace {

constexpr std::size_t kPiecesInBox = 4;

/// By `PrizeBoxType`.
constexpr struct {
    PieceCategory category;
    const char* name;
    const char* title;
} kBoxes[] = {
    {PieceCategory::AnyPiece, "Mixed", "Lucky box"_text},
    {PieceCategory::Signs, "Signs", "Road signs"_text},
    {PieceCategory::Cars, "Cars", "Dream cars"_text},
    {PieceCategory::Workers, "Workers", "Hard workers"_text},
    {PieceCategory::Journeys, "Journeys", "Great journeys"_text},
    {PieceCategory::Postcards, "Postcards", "Postcards"_text},
};
/// Followed by the type's name in small letters.
constexpr const char* kBoxPicture = "item_box_{0}"_region;

// A value outside the table falls back to the mixed box: `ItemKind::Any` converts to 6, past the
// last row 5, and gives row 0.
std::size_t GetRow(PrizeBoxType type) {
    const auto row = static_cast<std::size_t>(type);
    return row < std::size(kBoxes) ? row : 0;
}

}  // namespace

PieceCategory PrizeBox::GetCategory() const {
    return kBoxes[GetRow(type_)].category;
}

std::string PrizeBox::GetName() const {
    std::string name = kBoxes[GetRow(type_)].name;
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return FormatText(kBoxPicture, name);
}

const char* PrizeBox::GetTitle() const {
    return kBoxes[GetRow(type_)].title;
}

void PrizeBox::Fill() {
    const Inventory& inventory = ProfileRoot::Items();
    prizes_.clear();
    // A duplicate is drawn again, so the theme needs at least four different prizes, or the loop
    // never ends.
    while (prizes_.size() < kPiecesInBox) {
        Prize* drawn = &inventory.GetRandomPrize(GetCategory());
        if (std::ranges::find(prizes_, drawn) == prizes_.end()) prizes_.push_back(drawn);
    }
    prizes_.push_back(&inventory.GetRandomPrize(PieceCategory::Rewards));
}

void PrizeBox::Sort() {
    std::ranges::stable_sort(prizes_, [](const Prize* a, const Prize* b) { return a->CompareTo(*b) < 0; });
}

void PrizeBox::ClaimAll() const {
    // A second call would pay the reward again, while the pieces just stay owned.
    for (Prize* prize : prizes_) prize->Claim();
}

}  // namespace game
