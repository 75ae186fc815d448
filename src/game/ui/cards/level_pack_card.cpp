#include "game/ui/cards/level_pack_card.hpp"

#include <cmath>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/core/game_manager.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr Color kPlateColor{153, 148, 147};

}  // namespace

LevelPackCard::LevelPackCard(int firstLevel, int lastLevel, int packNumber)
    : StyledButton(UiStyle::CardButtonColor, UiStyle::CardButtonPressedColor, UiStyle::CardSize) {
    const float middle = GetWidth() / 2;
    const TextStyle heading{UiStyle::TitleFont, UiStyle::TextColor, GetWidth() - 30};
    const auto picture = AddImage(*this, "pack_picture"_region, Centred(middle, GetHeight() / 2 - 14));
    const auto title = AddLabel(*this, "Levels"_text, TopCentre(middle, 20), heading);
    AddRawLabel(*this, FormatText("{0} - {1}", firstLevel, lastLevel), TopCentre(middle, title->GetBottom()),
                heading);
    AddRawLabel(*picture, std::to_string(packNumber),
                Centred(picture->GetWidth() / 2, picture->GetHeight() / 2 - UiStyle::CardTextGap),
                {UiStyle::ValueFont});
    AddStatistics(firstLevel, lastLevel);
}

void LevelPackCard::AddStatistics(int firstLevel, int lastLevel) {
    int perfect = 0;
    int stars = 0;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        const LevelRecord* record = GameManager::Instance->GetLevelProgress().GetRecord(level);
        if (!record) continue;
        perfect += record->IsPerfect() ? 1 : 0;
        stars += record->GetDisplayGrade();
    }
    const int count = lastLevel - firstLevel + 1;
    // The perfect mark counts as a sixth star.
    const auto percent =
        static_cast<int>(std::nearbyint(100.0 * (perfect + stars) / (count * LevelRecord::kPerfectGrade)));

    const auto plate = AddAtFoot(*this, UiStyle::CreatePanel(UiStyle::GreenButtonSize, kPlateColor));
    const float y = plate->GetHeight() / 2;
    const TextStyle figure{UiStyle::CaptionFont, Color::White, 85};
    const auto marker = AddImage(*plate, "perfect_marker"_region, MiddleLeft(10, y));
    AddRawLabel(*plate, FormatText("{0} / {1}", perfect, count), MiddleLeft(marker->GetRight() + 10, y),
                figure);
    const auto star = AddImage(*plate, "star_full"_region, Centred(GetWidth() / 2 + 10, y));
    AddRawLabel(*plate, FormatText("{0} / {1}", stars, count * LevelRecord::kTopDisplayGrade),
                MiddleLeft(star->GetCentreX() + 30, y), figure);
    AddRawLabel(*plate, TranslateFormat("{0}% complete"_text, percent),
                BottomCentre(plate->GetWidth() / 2, -5),
                {UiStyle::LabelFont, UiStyle::TextColor, plate->GetWidth()});
}

}  // namespace game
