/*
 * Lays out the pieces of one set at a common scale, full size where `isShown` agrees and otherwise
 * as a faint image on a slightly smaller tile. The test is asked only during construction, so a
 * change in what is shown needs a new picture.
 */
#include "game/screens/album/album_picture.hpp"

#include <algorithm>

#include "engine/ui/controls/image_element.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/prize.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

/// The pattern whose pieces lie on their side.
constexpr int kWidePattern = 1;
/// A missing piece shows just enough of itself to be wanted.
constexpr float kHintOpacity = 0.16f;
constexpr float kTileGap = 3;  // units

}  // namespace

AlbumPicture::AlbumPicture(const PieceSet& set, Vector2 room, const PieceTest& isShown)
    : set_(set),
      pieceSize_(set.GetPattern() == kWidePattern
                     ? Vector2{Inventory::kPieceHeight, Inventory::kPieceWidth}
                     : Vector2{Inventory::kPieceWidth, Inventory::kPieceHeight}) {
    // Measured from the last piece alone, so the set must not be empty and its last piece must lie
    // at the bottom right.
    const Vector2 fullSize = set.GetPieces().back()->GetOffset() + pieceSize_;
    // The tighter side decides: a 600 by 500 picture in a room of 540 by 400 gets 0.8, not 0.9.
    scale_ = std::min(room.x / fullSize.x, room.y / fullSize.y);
    SetSize(fullSize * scale_);

    for (const Prize* piece : set.GetPieces()) {
        const bool shown = isShown(*piece);
        const Vector2 size = shown ? GetSlotSize() : GetSlotSize() - Vector2{kTileGap, kTileGap};
        const Placement slot = Centred(GetSlotCentre(*piece));
        if (!shown) AddAt(*this, UiStyle::CreatePanel(size, UiStyle::SlotColor), slot);
        const auto image = Add<ImageElement>(piece->GetName());
        image->FitToSize(size);
        image->SetOpacity(shown ? 1 : kHintOpacity);
        slot.Apply(*image);
    }
}

Vector2 AlbumPicture::GetSlotCentre(const Prize& piece) const {
    return GetPosition() + (piece.GetOffset() + pieceSize_ / 2) * scale_;
}

}  // namespace game
