#pragma once

#include <memory>
#include <vector>

#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/ui/bases/titled_screen.hpp"

namespace engine {
class ScrollList;
}  // namespace engine

namespace game {

class CurrencyButton;
class SecondaryCurrencyButton;
class StyledDialogFrame;

/// Sells currency: a pack of gems and four packs of coins.
class StoreItemScreen : public TitledScreen, public IFocusGrid {
public:
    static constexpr const char* kName = "StoreItemScreen";

    StoreItemScreen();

    bool LoadContent() override;
    void UnloadContent() override;
    void Update(const GameTime& gameTime) override;
    /// Lets go of the wallet.
    void Release();

    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void BuildCards();
    void Refresh();
    void ReadOffer();
    /// Brings the first coin pack into view.
    void ShowCoinPacks();
    /// Scrolls a card into view when the controller moves to it.
    void FollowFocus();
    void OnCoinCardPressed(int pack);

    std::shared_ptr<CurrencyButton> coinButton_;
    std::shared_ptr<SecondaryCurrencyButton> balanceButton_;
    std::shared_ptr<ScrollList> cardList_;
    CardRowAids rowAids_;
    std::shared_ptr<StyledDialogFrame> packCard_;
    std::vector<std::shared_ptr<StyledDialogFrame>> coinCards_;
    /// Only ever compared.
    const UiElement* focusedCard_ = nullptr;
    bool offerActive_ = false;
    Subscription priceChanged_;
};

}  // namespace game
