/*
 * Shows a stage's text beside an icon for its state, and swaps only the icon when the state
 * changes.
 */
#include "game/screens/level/stage_row.hpp"

#include <algorithm>
#include <cstddef>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kTextGap = 5;  // units

/// By StageRowState.
constexpr const char* kIcons[] = {"stage_done"_region, "stage_pending"_region, "stage_current"_region};

}  // namespace

StageRow::StageRow(std::string_view textKey, float maximumWidth) : UiElement("StageRow") {
    icon_ = Add<ImageElement>(kIcons[static_cast<int>(state_)]);
    const float x = icon_->GetRight() + kTextGap;
    // The text gets the width that the icon leaves: if x is 35 and the maximum is 400, it has 365.
    const auto text = AddLabel(*this, textKey, MiddleLeft(x, icon_->GetCentreY()),
                               {UiStyle::TitleFont, Color::White, maximumWidth - x});
    SetSize(text->GetRight(), std::max(icon_->GetHeight(), text->GetHeight()));
}

void StageRow::SetState(StageRowState state) {
    const auto index = static_cast<std::size_t>(state);
    // A value outside the enum changes nothing. A negative one becomes huge in the unsigned cast,
    // so this single test covers both ends.
    if (index >= std::size(kIcons)) return;
    state_ = state;
    icon_->SetRegionByName(kIcons[index]);
}

}  // namespace game
