/*
 * Builds a centred panel from the top down. Each part calls Reserve, which makes the frame taller
 * and returns the new strip above the bottom padding, so parts appear in the order they are added.
 * Host::Instance must exist before a sheet is built, because the constructor already needs the
 * screen size.
 */
#include "host/views/sheet.hpp"

#include "base/utf8.hpp"
#include "host/host.hpp"

namespace host {
namespace {

// Points.
constexpr float kShadow = 8;
constexpr float kPadding = 32;
constexpr float kGap = 20;
constexpr float kTitleHeight = 72;
constexpr float kCornerRadius = 18;
constexpr float kLoneButtonWidth = 260;

/// A longer message, such as the text of an error, is cut and set smaller so that the buttons stay in view.
constexpr std::size_t kLongestMessage = 600;
constexpr std::size_t kLongestLargeMessage = 240;

}  // namespace

Sheet::Sheet(std::string title, float width)
    : Modal({0, 0, width, kPadding + kShadow}), hasTitle_(!title.empty()) {
    if (!hasTitle_) {
        // Reserves -8, so the height goes from 40 to 52 and the next part starts at 52 - 40 + 20 =
        // 32, the padding.
        Reserve(kPadding - 2 * kGap);
        return;
    }
    Add<TextView>(
        Box{kPadding, 0, width - 2 * kPadding, kTitleHeight}, std::move(title),
        TextStyle{.size = 30, .color = Color::White, .align = TextAlign::Centre, .shrinkToFit = true});
    // Reserves 52, so the height becomes 112 and the next part starts at 92, one gap below the
    // title.
    Reserve(kTitleHeight - kGap);
}

Box Sheet::Reserve(float height) {
    const Box old = GetFrame();
    SetFrame(Box::Around(Host::Instance->GetScreenSize() / 2, {old.width, old.height + kGap + height}));
    return {kPadding, old.height - kPadding - kShadow + kGap, old.width - 2 * kPadding, height};
}

TextView& Sheet::AddText(std::string text, const TextStyle& style) {
    // Measured at the width that Reserve will return, so the wrapped lines fit the box.
    const float height = MeasureText(text, style, GetFrame().width - 2 * kPadding).y;
    return Add<TextView>(Reserve(height), std::move(text), style);
}

void Sheet::AddChoices(std::vector<Choice> choices, std::optional<int> backIndex) {
    Box row = Reserve(kButtonHeight);
    if (choices.size() == 1) row = Box::Around(row.GetCentre(), {kLoneButtonWidth, kButtonHeight});
    // Three buttons in a row of 640 give a step of 220: each is 200 wide and the last ends at 640.
    const float step = (row.width + kGap) / static_cast<float>(choices.size());
    for (int index = 0; index < std::ssize(choices); ++index) {
        const auto choose = [this, action = std::move(choices[index].action)] {
            // Dismissed first, so the action can present another modal with this one gone. The
            // closure lives on in its button until the deferred freeing.
            Dismiss();
            if (action) action();
        };
        // Each button takes the focus in turn, so the last one, on the right, keeps it.
        SetFocus(Add<Button>(Box{row.x + step * static_cast<float>(index), row.y, step - kGap, row.height},
                             choices[index].caption, choices[index].color, choose));
        // An empty index equals none of these, which leaves Back without an action.
        if (index == backIndex) SetBackAction(choose);
    }
}

void Sheet::Draw(Canvas& canvas) {
    const Box panel{0, 0, GetFrame().width, GetFrame().height - kShadow};
    canvas.Fill({0, kShadow, panel.width, panel.height}, Color::Black * 0.25f, kCornerRadius);
    canvas.Fill(panel, Color::White, kCornerRadius);
    if (!hasTitle_) return;
    const Canvas::Scope titleBar(canvas, {0, 0, panel.width, kTitleHeight}, true);
    // The whole panel is filled but clipped to the title's height, which rounds the upper corners
    // and leaves the lower edge straight.
    canvas.Fill(panel, palette::kPlum, kCornerRadius - 1);
}

std::shared_ptr<Sheet> CreateAlert(std::string title, std::string message, std::vector<std::string> buttons,
                                   std::function<void(int)> onButton, bool insistent) {
    auto alert = std::make_shared<Sheet>(std::move(title));
    const bool isLong = CountCodePoints(message) > kLongestLargeMessage;
    alert->AddText(std::string(FirstCodePoints(message, kLongestMessage)),
                   {.size = isLong ? 17.0f : 23.0f, .align = TextAlign::Centre});

    // Agreeing is on the right, as on the game's own popups.
    std::vector<Sheet::Choice> choices;
    // Buttons "Yes" and "No" are laid out as No, Yes, yet the callback still gets the caller's
    // index, 0 for Yes.
    for (int index = static_cast<int>(buttons.size()) - 1; index >= 0; --index) {
        choices.push_back({buttons[index], index == 0 ? palette::kGreen : palette::kBlue, [onButton, index] {
                               if (onButton) onButton(index);
                           }});
    }
    // Position 0 in the reversed row is the caller's last button, so with two buttons Back reports
    // 1.
    alert->AddChoices(std::move(choices), insistent ? std::nullopt : std::optional(0));
    return alert;
}

}  // namespace host
