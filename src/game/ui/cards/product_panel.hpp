#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/ui/cards/card_panel.hpp"

namespace game {

struct PriceInfo;

/// The card of one store product. It follows prices and purchases; buying is up to its owner.
class ProductPanel : public CardPanel {
public:
    ProductPanel(std::string_view iconRegion, int productId, std::string_view descriptionKey,
                 std::string_view titleKey, bool purchased, std::string name = {});

    /// With the product's id.
    Event<int> BuyRequested;

    int GetProductId() const { return productId_; }
    bool IsPurchased() const { return purchasedMark_->IsSelfVisible(); }
    /// Hidden once the product is purchased.
    const std::shared_ptr<TextButton>& GetButton() const { return buyButton_; }
    /// Stops following the store.
    void Release() { following_.Clear(); }

protected:
    virtual void OnPurchaseCompleted(int productId);
    virtual void OnPriceChanged(const PriceInfo& info);
    void SetPurchased(bool purchased);
    ImageElement& GetIcon() const { return *icon_; }

private:
    int productId_;
    std::shared_ptr<TextButton> buyButton_;
    std::shared_ptr<ImageElement> purchasedMark_;
    std::shared_ptr<ImageElement> icon_;
    Lifetime following_;
};

}  // namespace game
