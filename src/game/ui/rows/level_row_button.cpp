/*
 * Lays out the daily bonus row once and repaints it from the record. The constructor starts with
 * white colours and empty texts, then calls Update, which fills in what depends on the pack's
 * state. Calling Update again refreshes the same row without rebuilding it.
 */
#include "game/ui/rows/level_row_button.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {

LevelRowButton::LevelRowButton(const DailyBonusPack& record)
    : RowButton(Color::White, Color::White, "DailyBonus") {
    picture_ = AddImage(*this, "row_daily_bonus"_region, MiddleLeft(20, GetMiddle()));
    // The number is a child of the picture, so its position is measured within the picture and not
    // the row.
    number_ = AddRawLabel(*picture_, "", Centred(picture_->GetWidth() / 2, picture_->GetHeight() / 2),
                          {UiStyle::RowLabelFont, Color::White, picture_->GetWidth() - 20});
    AddLabel(*this, record.GetName(), MiddleLeft(picture_->GetRight() + 10, GetMiddle()),
             {UiStyle::RowLabelFont, Color::White, 330});

    const float right = GetWidth() - 30;
    const TextStyle style{UiStyle::RowLabelFont, Color::White, 200};
    rewardLabel_ = AddLabel(*this, "Bonus"_text, TopRight(right, 10), style);
    reward_ = AddCoinAmount(*this, "", TopRight(right, rewardLabel_->GetBottom()), style);
    Update(record);
}

// The label with the pack's name is not kept, so it stays as built. The reward lines are hidden
// and not removed, which lets a later call show them again if the pack is available once more.
void LevelRowButton::Update(const DailyBonusPack& record) {
    ApplyColours(record);
    const bool available = record.IsUnlocked();
    picture_->SetRegionByName(available ? "row_daily_bonus"_region : "row_daily_bonus_done"_region);
    number_->SetRawText(std::to_string(record.GetBonusLevel()));
    reward_->SetText(MoneyText(record.GetBonusAmount()));
    rewardLabel_->SetVisible(available);
    reward_->SetVisible(available);
}

void LevelRowButton::ApplyColours(const DailyBonusPack& record) {
    const bool available = record.IsUnlocked();
    SetNormalColor(available ? UiStyle::BlueRowColor : UiStyle::GreenRowColor);
    SetPressedColor(available ? UiStyle::BlueRowPressedColor : UiStyle::GreenRowPressedColor);
}

}  // namespace game
