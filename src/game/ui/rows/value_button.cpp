/*
 * Builds an offer row with a picture, two text lines and a price at the right end. The price text
 * is read from the store during construction and can be replaced through SetValue; the other parts
 * stay as built.
 */
#include "game/ui/rows/value_button.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/rows/row_button.hpp"
#include "game/ui/text/text_panel.hpp"

namespace game {
namespace {

/// The price is centred in this much of the row's right end.
constexpr float kPriceWidth = 180;

}  // namespace

ValueButton::ValueButton(const StoreOfferEntry& entry)
    : ImageButton("offer_row"_region, "offer_row_pressed"_region) {
    const float middle = GetHeight() / 2;
    AddImage(*this, entry.iconRegion, MiddleLeft(5, middle));
    // The lines end where the price's strip begins: in a row 600 wide that is at 420, which leaves
    // them 290 from their start at 130.
    AddRowLines(*this, TranslateFormat("More levels: {0}"_text, entry.count),
                Translate("Unlock the whole pack at once"_text), UiStyle::TextColor,
                GetWidth() - kPriceWidth);
    price_ = Add<TextPanel>(UiStyle::ValueFont, StoreManager::Instance->GetPriceText(entry.productId));
    price_->SetPlacement(Centred(GetWidth() - kPriceWidth / 2, middle), kPriceWidth - 20);
}

void ValueButton::SetValue(std::string_view priceText) {
    price_->SetText(priceText);
}

}  // namespace game
