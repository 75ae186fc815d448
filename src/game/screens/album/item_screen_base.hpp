#pragma once

#include <memory>

#include "game/prelude.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace engine {
class UiElement;
}  // namespace engine

namespace game {

class ItemPurchaseFlow;

/// A screen on which prize boxes are opened. Its pictures are in the album's atlas, which is not loaded until
/// the screen is first asked for, so it makes them in Refresh.
class ItemScreenBase : public MenuScreenBase {
public:
    void UnloadContent() override;

protected:
    using MenuScreenBase::MenuScreenBase;

    /// The offer of more gems shows the balance where `anchor` is.
    void CreateFlow(bool directMode, const UiElement& anchor);
    void ReleaseFlow();
    /// Opens a box from stock, and sells one only if there is none.
    void OpenBox(ItemKind kind);
    void OnShown() override;
    virtual void Refresh() = 0;

private:
    std::shared_ptr<ItemPurchaseFlow> flow_;
};

}  // namespace game
