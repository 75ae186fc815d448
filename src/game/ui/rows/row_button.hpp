#pragma once

#include <string>
#include <string_view>

#include "game/ui/buttons/styled_button.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

/// A wide button of the level list.
class RowButton : public StyledButton {
protected:
    RowButton(Color normal, Color pressed, std::string name = {});

    float GetMiddle() const { return GetHeight() / 2; }
    /// "Level 12" in white; it also names the row "Level12".
    void AddLevelTitle(int level);
};

/// Gives a row a title with a smaller line under it, between its picture and `right`. Translate both first.
void AddRowLines(UiElement& row, std::string_view title, std::string_view detail, Color color, float right);

}  // namespace game
