/*
 * Paints the reason for a failed start as one still picture and has the desktop layer show it with
 * a clickable rectangle. Only the message is measured: the title band is fixed, and the window's
 * height follows from the text.
 */
#include "app/start_failure_window.hpp"

#include <cmath>

#include "app/prelude.hpp"
#include "framework/game/desktop.hpp"
#include "host/views/canvas.hpp"

namespace app {
namespace {

// Pixels: the window comes before the game knows the display's scale.
constexpr float kWidth = 600;
constexpr float kMargin = 28;
constexpr float kTitleBand = 64;
constexpr float kGap = 24;
constexpr Vector2 kButtonSize{160, 52};
constexpr float kCornerRadius = 12;

constexpr const char* kTitle = "Brellivantor";
constexpr const char* kButton = "OK";

}  // namespace

void ShowStartFailure(bool headless, const std::string& message) {
    // Checked first, so that nothing is measured or drawn without a display.
    if (!framework::Desktop::HasDisplayBeforeStart(headless)) return;

    const host::TextStyle titleStyle{.size = 26, .color = Color::White, .align = host::TextAlign::Centre};
    const host::TextStyle messageStyle{.size = 18, .align = host::TextAlign::Centre};
    const host::TextStyle buttonStyle{.size = 22, .color = Color::White, .align = host::TextAlign::Centre};
    const float textWidth = kWidth - 2 * kMargin;
    // Rounded up to keep the layout on whole pixels: a text 43.2 high counts as 44, making the
    // window 64 + 24 + 44 + 24 + 52 + 24 = 232 high with the button's top at 156.
    const float textHeight = std::ceil(host::MeasureText(message, messageStyle, textWidth).y);
    const float height = kTitleBand + kGap + textHeight + kGap + kButtonSize.y + kGap;

    host::Canvas canvas({kWidth, height}, 1);
    canvas.Fill({0, 0, kWidth, height}, host::palette::kCloud);
    canvas.Fill({0, 0, kWidth, kTitleBand}, host::palette::kPlum);
    canvas.DrawText(kTitle, titleStyle, {kMargin, 0, textWidth, kTitleBand});
    canvas.DrawText(message, messageStyle, {kMargin, kTitleBand + kGap, textWidth, textHeight});
    const host::Box button{(kWidth - kButtonSize.x) / 2, height - kGap - kButtonSize.y, kButtonSize.x,
                           kButtonSize.y};
    canvas.Fill(button, host::palette::kGreen, kCornerRadius);
    canvas.DrawText(kButton, buttonStyle, button);

    // The same place as the painted button, so that the clickable area matches the picture.
    const framework::Rectangle place{static_cast<int>(button.x), static_cast<int>(button.y),
                                     static_cast<int>(button.width), static_cast<int>(button.height)};
    framework::Desktop::ShowPictureWindow(kTitle, canvas.ToImage(), place);
}

}  // namespace app
