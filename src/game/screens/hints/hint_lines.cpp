/*
 * Turns a list of text keys into labels, the first in gold and the others in white, and stacks
 * them around the popup's centre.
 */
#include "game/screens/hints/hint_lines.hpp"

#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kLineRoom{760, 120};
constexpr float kLineGap = 30;

}  // namespace

void AddHintLines(UiElement& popup, const std::vector<const char*>& textKeys) {
    std::vector<UiElementPtr> lines;
    for (const char* key : textKeys) {
        const Color color = lines.empty() ? kGoldText : Color::White;
        // This place is provisional: the lines overlap until ArrangeColumn spreads them.
        lines.push_back(
            AddLabel(popup, key, CentredIn(popup), {UiStyle::TitleFont, color, kLineRoom.x, kLineRoom.y}));
    }
    ArrangeColumn(lines, kLineGap, CentredIn(popup));
}

}  // namespace game
