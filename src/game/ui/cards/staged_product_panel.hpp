#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/ui/cards/product_panel.hpp"

namespace game {

class IconTextPanel;

/// The card of the product that is bought for coins in three stages.
class StagedProductPanel final : public ProductPanel {
public:
    StagedProductPanel(std::string_view iconRegion, int productId, std::string_view descriptionKey,
                       std::string_view titleKey, bool purchased, std::string name = {});

    /// The mark of the stage that is on sale.
    static std::string GetStageRegion();

private:
    void OnPurchaseCompleted(int productId) override;
    void OnPriceChanged(const PriceInfo& info) override;
    void ShowPrice();

    std::shared_ptr<IconTextPanel> priceLine_;
    std::shared_ptr<ImageElement> stageMark_;
};

}  // namespace game
