/*
 * Builds a button that sums up the player's progress over an inclusive range of levels. The
 * constructor places the picture, the pack number and the range, then AddStatistics reads the
 * level records and adds the totals at the foot. The figures are read once, so a card shown after
 * further progress has to be built anew.
 */
#include "game/ui/cards/level_pack_card.hpp"

#include <cmath>

#include "base/format_text.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr float kPictureRise = 20;
constexpr float kTitleTop = 20;
constexpr float kTextWidth = 270;
constexpr Color kPlateColor{153, 148, 147};
constexpr float kMarkerX = 10;
constexpr float kMarkerGap = 20;
constexpr float kStarShift = 20;
constexpr float kStarGap = 30;
constexpr float kPercentGap = 5;
constexpr double kPercent = 100;

}  // namespace

LevelPackCard::LevelPackCard(int firstLevel, int lastLevel, int packNumber)
    : StyledButton(UiStyle::CardButtonColor, UiStyle::CardButtonPressedColor, UiStyle::CardSize,
                   "Pack" + std::to_string(packNumber)) {
    const float middle = GetWidth() / 2;
    const auto picture =
        AddImage(*this, "pack_picture"_region, Centred(middle, GetHeight() / 2 - kPictureRise));
    // The label belongs to the picture, so its position is relative to the picture's corner and
    // not the card's.
    AddRawLabel(*picture, std::to_string(packNumber),
                Centred(picture->GetSize() / 2 - Vector2(0, UiStyle::CardTextGap)), {UiStyle::ValueFont});

    const TextStyle heading{UiStyle::TitleFont, UiStyle::TextColor, kTextWidth};
    const auto title = AddLabel(*this, "Levels"_text, TopCentre(middle, kTitleTop), heading);
    AddRawLabel(*this, FormatText("{0} - {1}", firstLevel, lastLevel), TopCentre(middle, title->GetBottom()),
                heading);
    AddStatistics(firstLevel, lastLevel);
}

// Levels without a record add nothing to the sums but still count in the totals, so an unplayed
// pack shows zeros against its full size.
void LevelPackCard::AddStatistics(int firstLevel, int lastLevel) {
    int perfect = 0;
    int stars = 0;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        if (const LevelRecord* record = GameManager::Instance->GetLevelProgress().GetRecord(level)) {
            perfect += record->IsPerfect() ? 1 : 0;
            stars += record->GetDisplayGrade();
        }
    }
    const int count = lastLevel - firstLevel + 1;
    // A perfect level adds one point on top of its stars. If kPerfectGrade were 4, ten levels with
    // 2 perfect and 18 stars would give 20 * 100 / 40 = 50. kPercent is a double, which keeps the
    // division from truncating, and an empty range gives 0 instead of dividing by zero.
    const double percent =
        count > 0 ? std::nearbyint((perfect + stars) * kPercent / (count * LevelRecord::kPerfectGrade)) : 0;

    const auto plate = AddAtFoot(*this, UiStyle::CreatePanel(UiStyle::GreenButtonSize, kPlateColor));
    const float plateMiddle = plate->GetHeight() / 2;
    const auto marker = AddImage(*plate, "perfect_marker"_region, MiddleLeft(kMarkerX, plateMiddle));
    AddRawLabel(*plate, FormatText("{0} / {1}", perfect, count),
                MiddleLeft(marker->GetRight() + kMarkerGap, plateMiddle), {UiStyle::CaptionFont});
    const float starX = GetWidth() / 2 + kStarShift;
    AddImage(*plate, "star_full"_region, Centred(starX, plateMiddle));
    AddRawLabel(*plate, FormatText("{0} / {1}", stars, count * LevelRecord::kTopDisplayGrade),
                MiddleLeft(starX + kStarGap, plateMiddle), {UiStyle::CaptionFont});
    // This line sits on the card itself, just above the plate, so the plate must be placed first.
    AddRawLabel(*this, TranslateFormat("{0}% of stars and medals"_text, static_cast<int>(percent)),
                BottomCentre(GetWidth() / 2, plate->GetY() - kPercentGap),
                {UiStyle::LabelFont, UiStyle::TextColor, kTextWidth});
}

}  // namespace game
