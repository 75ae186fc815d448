#pragma once

#include <memory>
#include <vector>

#include "game/prelude.hpp"
#include "game/screens/album/item_screen_base.hpp"

namespace game {

class InventoryItemButton;
class SecondaryCurrencyButton;

/// The six kinds of prize box, to open from stock or to buy.
class ItemRowsScreen final : public ItemScreenBase {
public:
    ItemRowsScreen();

    /// Lets go of the wallet, the inventory and the store.
    void Release();

private:
    void Refresh() override;

    std::shared_ptr<SecondaryCurrencyButton> balance_;
    std::vector<std::shared_ptr<InventoryItemButton>> cards_;
};

}  // namespace game
