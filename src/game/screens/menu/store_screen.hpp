#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class CarEntryPanel;
class CurrencyButton;
class ProductPanel;

/// Everything that is for sale except currency, on one strip: upgrades, level packs and cars.
class StoreScreen final : public MenuScreenBase {
public:
    StoreScreen();

    /// Lets go of the wallet and the store.
    void Release();

private:
    void OnShown() override;
    void Rebuild();
    template <class Panel>
    UiElementPtr CreateProduct(int productId, std::function<void(int)> buy);

    std::shared_ptr<CurrencyButton> balance_;
    std::vector<std::shared_ptr<ProductPanel>> products_;
    std::vector<std::shared_ptr<CarEntryPanel>> cars_;
};

}  // namespace game
