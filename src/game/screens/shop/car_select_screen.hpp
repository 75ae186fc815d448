#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/titled_screen.hpp"

namespace engine {
class ScrollList;
}  // namespace engine

namespace game {

class CarSelectPanel;
class PrizePickPopup;
class SecondaryCurrencyButton;

/// Every car in a grid. Choosing one leaves the screen; a locked one opens the prize game, where cars are
/// won.
class CarSelectScreen : public TitledScreen {
public:
    static constexpr const char* kName = "CarSelectScreen";

    CarSelectScreen();

    bool LoadContent() override;
    void UnloadContent() override;
    void Update(const GameTime& gameTime) override;

private:
    void BuildCarList();
    void OpenPrizePick();
    void OpenStoreItemScreen();
    void OnSelectionChanged();
    void OnShown();
    void OnHidden();

    std::shared_ptr<ScrollList> carList_;
    /// In the catalogue's order.
    std::vector<std::shared_ptr<CarSelectPanel>> cells_;
    std::shared_ptr<SecondaryCurrencyButton> balanceButton_;
    std::shared_ptr<PrizePickPopup> prizePopup_;
    /// A player who has just paid is spared the advertising break.
    bool purchaseMade_ = false;
    bool leaving_ = false;
    bool storeVisited_ = false;
    Subscription prizeClosed_;
    Lifetime loaded_;
};

}  // namespace game
