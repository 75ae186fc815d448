/*
 * Builds the album: a header with a way to the prize boxes and two tallies, above a list of
 * picture shelves. The constructor lays out the fixed parts, while Refresh fills in the numbers
 * and makes the shelves anew, both on each showing and when the purchase flow reports that an item
 * has been used. A tap travels from a shelf's event through OnPictureTapped to the base's OpenBox.
 */
#include "game/screens/album/inventory_screen.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/inventory/prize.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/album/item_screen_base.hpp"
#include "game/screens/album/item_slot_panel.hpp"
#include "game/screens/dialogs/picture_help_dialog.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kTallySize{150, 72};
constexpr float kTallyMargin = 6;
constexpr float kTallyIconScale = 0.8f;
constexpr float kBadgeInset = 8;

std::shared_ptr<IconTextPanel> AddTally(UiElement& holder, const char* icon) {
    auto tally = holder.Add<IconTextPanel>(UiStyle::LabelFont, "", icon, kTallyIconScale);
    tally->SetTextColor(UiStyle::TextColor);
    tally->SetPlacement(CentredIn(holder), kTallySize.x - kTallyMargin);
    return tally;
}

}  // namespace

InventoryScreen::InventoryScreen() : ItemScreenBase(ScreenNames::kAlbum, "Album"_text) {
    const auto boxes = AddToHeader(UiStyle::CreateGreenTextButtonSized(
        "Prize boxes"_text, UiStyle::LabelFont, UiStyle::InventoryButtonSize.x,
        UiStyle::InventoryButtonSize.y, "PrizeBoxes"));
    OnClick(*boxes, [this] { NavigateTo(ScreenNames::kPrizeBoxes); });
    badge_ = AddImage(*boxes, "badge"_region, Centred(boxes->GetWidth() - kBadgeInset, kBadgeInset));
    tokens_ = AddTally(AddHeaderSpace(kTallySize), "icon_token"_region);
    sets_ = AddTally(AddHeaderSpace(kTallySize), "stat_album"_region);
    AddList(Orientation::Vertical);
    // The flow copies the button's position at once, so this has to come after the button has been
    // added to the header.
    CreateFlow(false, *boxes);
}

void InventoryScreen::OnShown() {
    ItemScreenBase::OnShown();
    ShowHelpOnce<PictureHelpDialog>(GameManager::Instance->GetSettings().albumHelpPending);
}

void InventoryScreen::Refresh() {
    const Inventory& items = ProfileRoot::Items();
    sets_->SetText(items.GetSetsText());
    tokens_->SetText(FormatText("{0} / {1}", items.GetTokenCount(), Inventory::kTokensPerBox));
    badge_->SetVisible(items.HasAny());

    std::vector<UiElementPtr> shelves;
    // Cuts the sets into shelves, the last of which may be short: at three slots a shelf, seven
    // sets would give 3, 3 and 1. With no sets the loop never runs and the list is replaced with
    // nothing.
    for (std::span sets(items.GetSets()); !sets.empty();) {
        const std::size_t count = std::min<std::size_t>(UiStyle::SlotCount, sets.size());
        // The shelves share one column number, which belongs to the screen and so outlasts each
        // rebuild.
        const auto shelf = std::make_shared<ItemSlotPanel>(sets.first(count), column_);
        lifetime_ += shelf->PictureTapped.Subscribe([this](const PieceSet& set) { OnPictureTapped(set); });
        shelves.push_back(shelf);
        sets = sets.subspan(count);
    }
    GetList().ReplaceItems(shelves);
}

void InventoryScreen::OnPictureTapped(const PieceSet& set) {
    // A complete picture ignores the tap. Otherwise the first piece's category decides the kind of
    // box, so a set must hold at least one piece.
    if (!set.IsComplete()) OpenBox(GetItemKindFor(set.GetPieces().front()->GetCategory()));
}

}  // namespace game
