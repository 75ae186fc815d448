/*
 * Builds a row with a picture at the left, a green block at the right end and the level's number
 * in the space between.
 */
#include "game/ui/rows/claim_row_button.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/progression/levels/level_pack.hpp"

namespace game {
namespace {

constexpr float kTitleX = 90;
constexpr float kBlockWidth = 180;

}  // namespace

ClaimRowButton::ClaimRowButton(const PackLevelEntry& record)
    : RowButton(UiStyle::RowButtonColor, UiStyle::RowButtonPressedColor) {
    AddImage(*this, "row_video"_region, Centred(50, GetMiddle() - 3), 0.9f);
    const auto block = AddAt(*this, UiStyle::CreatePanel(kBlockWidth, GetHeight(), UiStyle::GreenButtonColor),
                             MiddleRight(GetWidth(), GetMiddle()));
    AddLabel(*block, "Watch"_text, CentredIn(*block),
             {UiStyle::RowLabelFont, Color::White, kBlockWidth - 20});
    // The title gets what the block leaves over, less a gap of 10: in a row 600 wide the block
    // starts at 420, so the title may take 420 - 90 - 10 = 320.
    AddRawLabel(*this, TranslateFormat("Unlock level {0}"_text, record.levelNumber),
                MiddleLeft(kTitleX, GetMiddle()),
                {UiStyle::RowLabelFont, UiStyle::TextColor, block->GetX() - kTitleX - 10});
}

}  // namespace game
