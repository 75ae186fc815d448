#pragma once

#include <memory>

#include "base/subscription.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class ItemRevealPopup;
class PurchaseHelper;
struct RunChoice;
class RunSettings;
class SecondaryCurrencyButton;
class SelectedCarCard;

/// Where a race is chosen: the car to drive, and one of four stakes.
class RunModeScreen final : public MenuScreenBase {
public:
    explicit RunModeScreen(std::shared_ptr<RunSettings> settings);

    ItemRevealPopup& GetRevealPopup() const { return *revealPopup_; }
    /// Lets go of the wallet, the car catalogue and the store.
    void Release();

private:
    void OnShown() override;
    void Choose(const RunChoice& choice);

    std::shared_ptr<RunSettings> settings_;
    std::shared_ptr<SecondaryCurrencyButton> balance_;
    std::shared_ptr<SelectedCarCard> carCard_;
    std::shared_ptr<ItemRevealPopup> revealPopup_;
    std::shared_ptr<PurchaseHelper> purchaseHelper_;
    Subscription revealOpen_;
};

}  // namespace game
