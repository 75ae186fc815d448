#pragma once

#include <memory>
#include <span>

#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/focus_row.hpp"

namespace game {

class PieceSet;

/// A shelf of the album: up to UiStyle::SlotCount pictures side by side.
class ItemSlotPanel final : public FocusRow {
public:
    ItemSlotPanel(std::span<const std::unique_ptr<PieceSet>> sets, std::shared_ptr<int> column);

    Event<const PieceSet&> PictureTapped;

private:
    UiElementPtr CreatePicture(const PieceSet& set);
};

}  // namespace game
