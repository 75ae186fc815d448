/*
 * Gives a text button the shared panel look and keeps margins around its caption: a button of 300
 * by 80 leaves 276 by 68.
 */
#include "game/ui/buttons/styled_button.hpp"

#include <utility>

#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

/// Kept free on both sides together.
constexpr Vector2 kCaptionMargins{24, 12};

}  // namespace

StyledButton::StyledButton(Color normal, Color pressed, Vector2 size, std::string name)
    : TextButton(UiStyle::PanelRegion, normal, pressed, size.x, size.y, UiStyle::PanelBorder,
                 std::move(name)) {
    SetCaptionRoom(size - kCaptionMargins);
}

}  // namespace game
