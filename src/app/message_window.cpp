/*
 * Draws a message as one still picture and has the desktop layer show it. The texts are measured
 * first, since the band and the window grow with them; then everything is painted on a canvas,
 * whose image goes out together with the rectangle that acts as the button.
 */
#include "app/message_window.hpp"

#include <algorithm>
#include <cmath>

#include "app/prelude.hpp"
#include "framework/game/desktop.hpp"
#include "host/views/canvas.hpp"

namespace app {
namespace {

// Pixels: the window may come before the game knows the display's scale, or after it has gone.
constexpr float kWidth = 600;
constexpr float kMargin = 28;
constexpr float kTitleBand = 64;
// Also the spare height that a title taller than usual gets within its band.
constexpr float kGap = 24;
constexpr Vector2 kButtonSize{160, 52};
constexpr float kCornerRadius = 12;

constexpr const char* kWindowTitle = "Brellivantor";

}  // namespace

// The height is a stack of band, message and button with gaps between. With a band of 64 and a
// message 50 high it is 64 + 24 + 50 + 24 + 52 + 24 = 238, which puts the button's top at 162.
bool ShowMessageWindow(const std::string& title, const std::string& message, const std::string& button) {
    const host::TextStyle titleStyle{.size = 26, .color = Color::White, .align = host::TextAlign::Centre};
    const host::TextStyle messageStyle{.size = 18, .align = host::TextAlign::Centre};
    const host::TextStyle buttonStyle{.size = 22, .color = Color::White, .align = host::TextAlign::Centre};
    const float textWidth = kWidth - 2 * kMargin;
    // A title too long for one line, as some languages' are, makes the band taller.
    const float band =
        std::max(kTitleBand, std::ceil(host::MeasureText(title, titleStyle, textWidth).y) + kGap);
    // Rounded up, like the band, so that the height is whole and the casts to int below lose
    // nothing.
    const float textHeight = std::ceil(host::MeasureText(message, messageStyle, textWidth).y);
    const float height = band + kGap + textHeight + kGap + kButtonSize.y + kGap;

    host::Canvas canvas({kWidth, height}, 1);
    canvas.Fill({0, 0, kWidth, height}, host::palette::kCloud);
    canvas.Fill({0, 0, kWidth, band}, host::palette::kPlum);
    canvas.DrawText(title, titleStyle, {kMargin, 0, textWidth, band});
    canvas.DrawText(message, messageStyle, {kMargin, band + kGap, textWidth, textHeight});
    const host::Box place{(kWidth - kButtonSize.x) / 2, height - kGap - kButtonSize.y, kButtonSize.x,
                          kButtonSize.y};
    canvas.Fill(place, host::palette::kGreen, kCornerRadius);
    canvas.DrawText(button, buttonStyle, place);

    const framework::Rectangle buttonPlace{static_cast<int>(place.x), static_cast<int>(place.y),
                                           static_cast<int>(place.width), static_cast<int>(place.height)};
    return framework::Desktop::ShowPictureWindow(kWindowTitle, canvas.ToImage(), buttonPlace);
}

void ShowStartFailure(bool headless, const std::string& message) {
    // The result can be dropped: `main` has already printed the message to the terminal.
    if (framework::Desktop::HasDisplayBeforeStart(headless)) ShowMessageWindow(kWindowTitle, message, "OK");
}

}  // namespace app
