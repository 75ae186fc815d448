/*
 * Builds the row of a finished level from its record, with the stars laid out leftwards from the
 * perfect mark. The mark is added even when it stays hidden, since the stars take their position
 * from it.
 */
#include "game/ui/rows/level_result_row.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/models/level_record.hpp"

namespace game {
namespace {

constexpr float kStarPitch = 51;
/// From the left edge of the perfect mark back to that of the last star.
constexpr float kLastStarOffset = 101;

}  // namespace

LevelResultRow::LevelResultRow(const LevelRecord& record)
    : RowButton(UiStyle::GreenRowColor, UiStyle::GreenRowPressedColor) {
    AddImage(*this, "row_level"_region, TopLeft(25, 20));
    AddLevelTitle(record.GetLevel());

    const auto perfectMark = AddImage(*this, "perfect_mark"_region, TopRight(GetWidth() - 15, -1));
    perfectMark->SetVisible(record.IsPerfect());
    for (int star = 1; star <= LevelRecord::kTopDisplayGrade; ++star) {
        // With a top grade of 3, stars 1, 2 and 3 start 203, 152 and 101 to the left of the mark.
        const float x = perfectMark->GetX() - kLastStarOffset -
                        kStarPitch * static_cast<float>(LevelRecord::kTopDisplayGrade - star);
        AddImage(*this, star <= record.GetDisplayGrade() ? "star_full"_region : "star_empty"_region,
                 MiddleLeft(x, GetMiddle()));
    }
}

}  // namespace game
