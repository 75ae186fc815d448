/*
 * Builds a bar with a caption and four icon buttons, and turns a click on each button into one of
 * the panel's events, so whoever subscribes decides what happens. The order of the AddButton calls
 * fixes both the row on screen and the focus grid, since both read buttons_. The Back key raises
 * the same event as the first button.
 */
#include "game/screens/developer/page_control_panel.hpp"

#include <string_view>

#include "base/content_names.hpp"
#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kBarSize{420, 134};
constexpr Vector2 kButtonSize{90, 72};
constexpr float kGap = 10;

}  // namespace

PageControlPanel::PageControlPanel() : PopupBase("PageControlPanel", 0) {
    const auto bar = AddAt(*this, UiStyle::CreatePanel(kBarSize, UiStyle::TextColor),
                           BottomCentre(GetWidth() / 2, GetHeight() - kGap));
    label_ = AddLabel(*bar, "", TopCentre(kBarSize.x / 2, kGap * 1.5f),
                      {UiStyle::CaptionFont, Color::White, kBarSize.x - 2 * kGap});
    AddButton(*bar, "Leave", "icon_leave_dark"_region, Leave);
    AddButton(*bar, "PreviousPage", "icon_previous_dark"_region, PreviousPage);
    // Kept apart from the others because GetFocusedElement hands it out as the focused button.
    next_ = AddButton(*bar, "NextPage", "icon_next_dark"_region, NextPage);
    AddButton(*bar, "ClosePanel", "icon_close_dark"_region, ClosePanel);
    ArrangeRow(buttons_, kGap, BottomCentre(kBarSize.x / 2, kBarSize.y - kGap * 1.5f));
    SetText({});
}

void PageControlPanel::SetText(std::string_view text) {
    label_->SetRawText(text.empty() ? "(no name)" : text);
}

bool PageControlPanel::HandleBack() {
    Leave.Raise();
    return true;
}

UiElementPtr PageControlPanel::AddButton(UiElement& bar, const char* name, const char* icon, Event<>& event) {
    const auto button =
        bar.Add<StyledIconButton>(icon, UiStyle::PopupButtonColor, UiStyle::PopupButtonPressedColor,
                                  kButtonSize.x, kButtonSize.y, name);
    // The event is held by reference, so pass a member of this panel, as the constructor does. A
    // local one would be gone by the time of the click.
    lifetime_ += button->Click.Subscribe([&event] { event.Raise(); });
    return buttons_.emplace_back(button);
}

}  // namespace game
