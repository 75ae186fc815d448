/*
 * Builds a locked pack's row from a picture and two lines: its range of levels and its progress
 * text.
 */
#include "game/ui/rows/progress_row_button.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/progression/levels/level_pack.hpp"

namespace game {

ProgressRowButton::ProgressRowButton(const RequirementLevelPack& record)
    : RowButton(UiStyle::PlainRowColor, UiStyle::PlainRowPressedColor) {
    AddImage(*this, "row_locked"_region, Centred(67, GetMiddle() - 3));
    // AddRowLines takes finished text, so the title is translated and formatted here.
    AddRowLines(*this,
                TranslateFormat("Levels {0} - {1}"_text, record.GetFirstLevel(), record.GetLastLevel()),
                record.GetProgressText(), UiStyle::TextColor, GetWidth() - 20);
}

}  // namespace game
