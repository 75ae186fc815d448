/*
 * Holds what the rows of the level list share: the button's size, the level title and the pair of
 * text lines. AddRowLines is a free function, so ValueButton can use it without being a RowButton.
 */
#include "game/ui/rows/row_button.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"

namespace game {
namespace {

constexpr float kLevelTitleX = 90;
constexpr float kLevelTitleWidth = 250;
constexpr float kLinesX = 130;

}  // namespace

RowButton::RowButton(Color normal, Color pressed, std::string name)
    : StyledButton(normal, pressed, UiStyle::RowButtonSize, std::move(name)) {}

void RowButton::AddLevelTitle(int level) {
    SetName("Level" + std::to_string(level));
    AddRawLabel(*this, TranslateFormat("Level {0}"_text, level), MiddleLeft(kLevelTitleX, GetMiddle()),
                {UiStyle::RowLabelFont, Color::White, kLevelTitleWidth});
}

void AddRowLines(UiElement& row, std::string_view title, std::string_view detail, Color color, float right) {
    // `right` is a position and not a width: 400 leaves 270 for each line.
    const float width = right - kLinesX;
    AddRawLabel(row, title, TopLeft(kLinesX, 17), {UiStyle::RowLabelFont, color, width});
    AddRawLabel(row, detail, BottomLeft(kLinesX, row.GetHeight() - 22), {UiStyle::CaptionFont, color, width});
}

}  // namespace game
