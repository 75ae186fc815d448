/*
 * Shows the ranks as a grid of cells with a line of text below. Sizes run downwards: the screen
 * limits the card, the card fixes the body, and the body is divided into cells. The ranks and the
 * player's standing are read during construction, so an open popup does not follow later changes.
 */
#include "game/screens/popups/rank_popup.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 3;
constexpr float kUnreachedOpacity = 0.4f;
constexpr Color kCellColor{240, 237, 240};
// Units.
constexpr Vector2 kLargestSize{940, 660};
constexpr float kScreenMargin = 10;
constexpr float kGap = 8;
constexpr float kLineHeight = 22;
constexpr float kFootHeight = 40;
constexpr float kMarkerScale = 0.5f;

Vector2 GetCardSize() {
    // Only the height gives way: a screen 640 high gets a card of 620, while the width stays at
    // 940.
    return {kLargestSize.x, std::min(kLargestSize.y, ScreenSize().y - 2 * kScreenMargin)};
}

UiElementPtr CreateCell(const RankRecord& rank, Vector2 size) {
    const RankRecord& current = ProfileRoot::Ranks().GetCurrent();
    // Compared by address, so GetRanks and GetCurrent must refer to the same records. With copies
    // no cell would be highlighted.
    const bool isCurrent = &rank == &current;
    const auto cell = UiStyle::CreatePanel(size, isCurrent ? UiStyle::BlueButtonColor : kCellColor,
                                           isCurrent ? "CurrentRank" : "");
    // Leaves two lines and a gap at the foot of the cell, 2 * 22 + 8 = 52, for the name and the
    // threshold. The badge gets the room above.
    const float textTop = size.y - 2 * kLineHeight - kGap;
    const auto badge = cell->Add<ImageElement>(rank.imageName);
    badge->FitToSize(size.x, textTop - kGap / 2);
    badge->SetY(kGap / 2);
    // Ranks up to and including the current one stay opaque.
    if (rank.threshold > current.threshold) badge->SetOpacity(kUnreachedOpacity);

    const TextStyle style{UiStyle::CaptionFont, isCurrent ? Color::White : UiStyle::TextColor, size.x - kGap};
    AddLabel(*cell, rank.name, TopCentre(size.x / 2, textTop), style);
    const auto threshold = cell->Add<IconTextPanel>(style.font, std::to_string(rank.threshold),
                                                    "perfect_marker"_region, kMarkerScale);
    threshold->SetTextColor(style.color);
    // The middle of the second line, one and a half line heights below textTop.
    threshold->SetPlacement(Centred(size.x / 2, textTop + kLineHeight * 1.5f));
    return cell;
}

std::string DescribeNextRank() {
    // Zero stands for the highest rank, not for a rank just reached.
    const int missing = ProfileRoot::Ranks().GetPointsToNextRank();
    return missing == 0 ? Translate("You have reached the highest rank!"_text)
                        : TranslateFormat("Perfect levels until your next rank: {0}"_text, missing);
}

}  // namespace

RankPopup::RankPopup() : DialogPopup("RankPopup", "Ranks"_text, GetCardSize()) {
    UiElement& body = GetBody();
    // Across, six cells and the five gaps between them fill the body: at 900 wide a cell is 908 /
    // 6 - 8, about 143. Down, each of the three rows keeps a gap beneath it, and the foot line has
    // its own 40. That makes room for 18 ranks.
    const Vector2 cellSize{(body.GetWidth() + kGap) / kColumns - kGap,
                           (body.GetHeight() - kFootHeight) / kRows - kGap};
    std::vector<UiElementPtr> cells;
    for (const RankRecord& rank : ProfileRoot::Ranks().GetRanks())
        cells.push_back(body.AddChild(CreateCell(rank, cellSize)));
    ArrangeGrid(cells, kColumns, {kGap, kGap}, TopLeft(0, 0));
    AddRawLabel(body, DescribeNextRank(), BottomCentre(body.GetWidth() / 2, body.GetHeight()),
                {UiStyle::LabelFont, UiStyle::TextColor, body.GetWidth()});
    SetButtons({CloseButton()});
}

}  // namespace game
