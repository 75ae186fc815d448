/*
 * Draws a card with two stacked buttons, one for buying and one for opening, and lets the
 * inventory decide which is visible. Refresh rereads ownership, count and price, then restarts the
 * marker's pulse. Taps only raise ItemChosen, so the owner acts on them and must call Refresh
 * after the inventory changes.
 */
#include "game/ui/cards/inventory_item_button.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/profile_root.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr TimeSpan kPulseTime = TimeSpan::FromMilliseconds(296);
constexpr float kPulseScale = 1.2f;

}  // namespace

InventoryItemButton::InventoryItemButton(std::string_view pictureRegion, ItemKind kind, std::string name)
    : CardPanel(UiStyle::ItemButtonSize, UiStyle::ItemButtonColor, std::move(name)), kind_(kind) {
    const auto picture = AddImage(*this, pictureRegion, Centred(GetMiddle(), GetHeight() / 2 - 30));
    // The marker is a child of the picture, so the card's right edge is converted to the picture's
    // coordinates: a 100-wide picture on a 200-wide card gives 150.
    marker_ = AddImage(*picture, "item_owned"_region, TopRight((picture->GetWidth() + GetWidth()) / 2, 0));

    acquireFace_ = AddAtFoot(*this, UiStyle::CreateGreenButton("Buy"));
    useFace_ = AddAtFoot(*this, UiStyle::CreateBlueTextButton("", UiStyle::ValueFont, "Use"));
    for (const auto& face : {acquireFace_, useFace_}) {
        lifetime_ += face->Click.Subscribe([this] { ItemChosen.Raise(kind_); });
    }
    countLine_ = AddGemAmount(*acquireFace_, "", CentredIn(*acquireFace_), {UiStyle::ValueFont}, 0.6f);
    Refresh();
}

void InventoryItemButton::Refresh() {
    const bool owned = IsOwned();
    useFace_->SetVisible(owned);
    acquireFace_->SetVisible(!owned);
    marker_->SetVisible(owned);
    useFace_->SetText(TranslateFormat("Open ({0})"_text, ProfileRoot::Items().GetCount(kind_)));
    countLine_->SetText(GetCountText());
    // Stopping first keeps a repeated Refresh from running two pulses on one marker.
    HideMarker();
    ShowMarker();
}

void InventoryItemButton::ShowMarker() {
    if (!IsOwned()) return;
    // A stopped pulse can leave the marker between two sizes.
    marker_->SetScale(1);
    PulseTo(kPulseScale);
}

// Each tween starts the next one when it ends, so the scale goes to 1.2, back to 1 and so on until
// HideMarker.
void InventoryItemButton::PulseTo(float scale) {
    pulse_ = marker_->Animate<ScaleTween>(kPulseTime, scale,
                                          [this, scale] { PulseTo(scale > 1 ? 1 : kPulseScale); });
}

void InventoryItemButton::HideMarker() {
    if (pulse_) std::exchange(pulse_, nullptr)->Stop();
}

bool InventoryItemButton::IsOwned() const {
    return ProfileRoot::Items().Has(kind_);
}

std::string InventoryItemButton::GetCountText() const {
    return ProfileRoot::Items().GetPriceText(kind_);
}

}  // namespace game
