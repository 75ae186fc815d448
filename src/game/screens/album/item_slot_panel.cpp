/*
 * Lays out one shelf of the album as a row of framed pictures, each a button that carries its set
 * as a tag. A click reads the tag back and raises PictureTapped, so the shelf's owner decides what
 * a tap does.
 */
#include "game/screens/album/item_slot_panel.hpp"

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/progression/inventory/prize.hpp"
#include "game/screens/album/album_picture.hpp"
#include "game/screens/menu/focus_row.hpp"
#include "game/ui/buttons/tagged_image_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kFrameSize{288, 206};
constexpr Vector2 kPictureRoom{268, 184};
constexpr float kGap = 12;
constexpr float kLipHeight = 2;
constexpr float kTickInset = 26;
constexpr float kTickScale = 0.7f;

}  // namespace

// The width is that of a full shelf, however few sets are given. Each slot counts a gap and the
// last gap is taken off: three slots would make 300 * 3 - 12 = 888 units.
ItemSlotPanel::ItemSlotPanel(std::span<const std::unique_ptr<PieceSet>> sets, std::shared_ptr<int> column)
    : FocusRow({(kFrameSize.x + kGap) * UiStyle::SlotCount - kGap, kFrameSize.y}, std::move(column)) {
    std::vector<UiElementPtr> pictures;
    for (const auto& set : sets) pictures.push_back(CreatePicture(*set));
    SetCells(std::move(pictures), kGap);
}

UiElementPtr ItemSlotPanel::CreatePicture(const PieceSet& set) {
    const auto button =
        std::make_shared<TaggedImageButton>(FormatText("Picture{0}", set.GetPieces().front()->GetNumber()));
    button->SetSize(kFrameSize);
    // Only the address is kept, so the set must outlive the button.
    button->SetTag(&set);
    // Complete pictures are silent, as the album does nothing when they are tapped.
    button->SetPlaysPressSound(!set.IsComplete());
    button->AddChild(UiStyle::CreatePanel(kFrameSize, UiStyle::CardColor));
    AddAt(*button, std::make_shared<AlbumPicture>(set, kPictureRoom, &Prize::IsOwned),
          Centred(kFrameSize.x / 2, kFrameSize.y / 2 - kLipHeight));
    if (set.IsComplete()) {
        AddImage(*button, "mark_purchased"_region, Centred(kFrameSize.x - kTickInset, kTickInset),
                 kTickScale);
    }
    // GetTag gives access to the stored pointer, hence two dereferences to reach the set.
    lifetime_ += button->Click.Subscribe(
        [this](ClickableControl& sender) { PictureTapped.Raise(**sender.GetTag<const PieceSet*>()); });
    return button;
}

}  // namespace game
