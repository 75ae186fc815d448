#pragma once

#include <memory>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/album/item_screen_base.hpp"

namespace game {

class IconTextPanel;
class PieceSet;

/// The album. A tap on a picture that lacks pieces opens a box of its theme.
class InventoryScreen final : public ItemScreenBase {
public:
    InventoryScreen();

private:
    void OnShown() override;
    void Refresh() override;
    void OnPictureTapped(const PieceSet& set);

    std::shared_ptr<IconTextPanel> sets_;
    std::shared_ptr<IconTextPanel> tokens_;
    UiElementPtr badge_;
    std::shared_ptr<int> column_ = std::make_shared<int>(0);
};

}  // namespace game
