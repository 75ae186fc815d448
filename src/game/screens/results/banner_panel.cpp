/*
 * Lays image pieces side by side into a speech bubble, takes its size from the last piece, and
 * centres one fitted label in the part left of the tail.
 */
#include "game/screens/results/banner_panel.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kTailWidth = 36;
constexpr float kTextMargin = 25;

constexpr Color kTextColor{50, 90, 150};

}  // namespace

BannerPanel::BannerPanel(std::string_view textKey, int middleCount) {
    auto piece = AddImage(*this, "speech_left"_region, {});
    // With a count of zero the right end joins the left one directly.
    for (int i = 0; i < middleCount; ++i)
        piece = AddImage(*this, "speech_middle"_region, TopLeft(piece->GetRight(), 0));
    piece = AddImage(*this, "speech_right"_region, TopLeft(piece->GetRight(), 0));
    SetSize(piece->GetRight(), piece->GetHeight());

    // A 436-unit row gives a 400-unit body, so the text centres at 200 and may be 350 wide.
    const float bubbleWidth = GetWidth() - kTailWidth;
    label_ = AddLabel(
        *this, textKey, Centred(bubbleWidth / 2, GetHeight() / 2),
        {UiStyle::TitleFont, kTextColor, bubbleWidth - 2 * kTextMargin, GetHeight() - 2 * kTextMargin});
}

void BannerPanel::SetText(std::string_view textKey) {
    label_->SetText(textKey);
}

}  // namespace game
