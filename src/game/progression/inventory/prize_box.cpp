#include "game/progression/inventory/prize_box.hpp"

#include <algorithm>

#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/profile_root.hpp"

namespace game {
namespace {

constexpr std::size_t kPiecesInBox = 4;

/// By `ItemKind`.
constexpr struct {
    PieceCategory category;
    const char* title;
} kBoxes[] = {
    {PieceCategory::AnyPiece, "Lucky box"_text},      {PieceCategory::Signs, "Road signs"_text},
    {PieceCategory::Cars, "Dream cars"_text},         {PieceCategory::Workers, "Hard workers"_text},
    {PieceCategory::Journeys, "Great journeys"_text}, {PieceCategory::Postcards, "Postcards"_text},
};
constexpr NameFamily kBoxPictures{"item_box_{0}"_region, 0, 5};
static_assert(std::ssize(kBoxes) == kBoxPictures.GetCount());

std::size_t GetRow(ItemKind type) {
    const auto row = static_cast<std::size_t>(type);
    return row < std::size(kBoxes) ? row : 0;
}

}  // namespace

PieceCategory PrizeBox::GetCategory() const {
    return kBoxes[GetRow(type_)].category;
}

std::string PrizeBox::GetName() const {
    return FormatText(kBoxPictures.format, GetRow(type_));
}

const char* PrizeBox::GetTitle() const {
    return kBoxes[GetRow(type_)].title;
}

void PrizeBox::Fill() {
    const Inventory& inventory = ProfileRoot::Items();
    prizes_.clear();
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
    for (Prize* prize : prizes_) prize->Claim();
}

}  // namespace game
