#pragma once

#include <functional>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

class PieceSet;
class Prize;

/// One picture of the album, as large as fits a box, with grey tiles where pieces are missing.
class AlbumPicture final : public UiElement {
public:
    using PieceTest = std::function<bool(const Prize&)>;

    AlbumPicture(const PieceSet& set, Vector2 room, const PieceTest& isShown);

    const PieceSet& GetSet() const { return set_; }
    /// Where a piece of this picture lies, in the coordinates of the picture's parent.
    Vector2 GetSlotCentre(const Prize& piece) const;
    Vector2 GetSlotSize() const { return pieceSize_ * scale_; }

private:
    const PieceSet& set_;
    Vector2 pieceSize_;
    float scale_ = 1;
};

}  // namespace game
