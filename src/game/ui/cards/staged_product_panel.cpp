/*
 * Adapts the product card to a purchase made in several tiers. The coin price replaces the
 * button's own text, and a mark on the icon shows the next stage. Each completed purchase updates
 * both, and the button stays until the top tier is reached.
 */
#include "game/ui/cards/staged_product_panel.hpp"

#include <algorithm>
#include <utility>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr NameFamily kStageMarks{"stage_mark_{0}"_region, 1, 3};
// Stops the build if the number of tiers changes without matching marks.
static_assert(kStageMarks.last == PurchaseState::kTopTier);

}  // namespace

StagedProductPanel::StagedProductPanel(std::string_view iconRegion, int productId,
                                       std::string_view descriptionKey, std::string_view titleKey,
                                       bool purchased, std::string name)
    : ProductPanel(iconRegion, productId, descriptionKey, titleKey, purchased, std::move(name)) {
    TextButton& button = *GetButton();
    // The base constructor has already written the price here, and it would show behind the price
    // line.
    button.SetText("");
    priceLine_ = AddCoinAmount(button, "", CentredIn(button),
                               {UiStyle::TitleFont, Color::White, button.GetWidth() - 20});
    stageMark_ = AddImage(GetIcon(), GetStageRegion(), CentredIn(GetIcon()));
    ShowPrice();
}

std::string StagedProductPanel::GetStageRegion() {
    // Tier 0 gives mark 1; at the top tier, 3 + 1 is clamped back to 3.
    const int stage = GameManager::Instance->GetPurchaseState().GetTier() + 1;
    return FormatText(kStageMarks.format, std::clamp(stage, kStageMarks.first, kStageMarks.last));
}

// The tier is read here, so the purchase state must already include this purchase when the event
// arrives.
void StagedProductPanel::OnPurchaseCompleted(int productId) {
    if (productId != GetProductId()) return;
    SetPurchased(GameManager::Instance->GetPurchaseState().IsTopTier());
    stageMark_->SetRegionByName(GetStageRegion());
    ShowPrice();
}

void StagedProductPanel::OnPriceChanged(const PriceInfo& info) {
    if (info.id == GetProductId()) ShowPrice();
}

void StagedProductPanel::ShowPrice() {
    priceLine_->SetText(StoreManager::Instance->GetPriceText(GetProductId()));
}

}  // namespace game
