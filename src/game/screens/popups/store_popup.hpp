#pragma once

#include <memory>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

class SecondaryCurrencyButton;
class StyledDialogFrame;

/// The offer of a PurchaseHelper: the gem balance, a pack of gems, and a video that pays one.
class StorePopup final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    static constexpr int kVideoGems = 1;

    /// The top-left corner of the balance.
    StorePopup(float x, float y);

    Event<> BuyClicked;
    Event<> VideoClicked;

    /// Reads the price, and whether there is a video, again.
    void Refresh();
    void Release();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    UiElementPtr AddVideoCard();

    UiElementPtr back_;
    std::shared_ptr<SecondaryCurrencyButton> balance_;
    std::shared_ptr<StyledDialogFrame> pack_;
    UiElementPtr video_;
};

}  // namespace game
