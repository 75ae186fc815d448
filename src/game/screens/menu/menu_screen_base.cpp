/*
 * Carries the shared workings of the menu's titled screens: the header is filled from right to
 * left, and the content holds at most one list made by AddList. Being shown runs OnShown, whose
 * subscriptions in whileShown_ end when the screen is hidden, while those in lifetime_ last until
 * UnloadContent. A derived screen must call AddList before it uses GetList.
 */
#include "game/screens/menu/menu_screen_base.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/time_span.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/element_ref.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/content_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/bases/titled_screen.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kHeaderGap = 16;  // units

}  // namespace

MenuScreenBase::MenuScreenBase(std::string name, std::string_view titleKey)
    : TitledScreen(std::move(name), titleKey), headerRight_(GetWidth() - UiStyle::ListRightMargin) {
    SetVisible(false);
    lifetime_ += Shown.Subscribe([this] {
        // Cleared here as well as on hiding, so that two Shown events in a row do not leave the
        // subscriptions doubled.
        whileShown_.Clear();
        OnShown();
    });
    lifetime_ += Hidden.Subscribe([this] { whileShown_.Clear(); });
}

void MenuScreenBase::UnloadContent() {
    whileShown_.Clear();
    lifetime_.Clear();
}

void MenuScreenBase::Update(const GameTime& gameTime) {
    // The list of a hidden screen gets no update, so the mouse wheel does not scroll it.
    if (list_ && IsVisible()) list_->Update(gameTime);
}

FocusGrid MenuScreenBase::GetGrid() {
    FocusGrid grid = GetContentGrid();
    auto header = grid.insert(grid.begin(), {GetBackButton()});
    // Controls are added from right to left, so the reverse order matches the screen: after adding
    // A and then B, the row reads back button, B, A.
    header->insert(header->end(), headerControls_.rbegin(), headerControls_.rend());
    return grid;
}

UiElement* MenuScreenBase::GetFocusedElement() {
    for (const auto& row : GetContentGrid()) {
        for (const WeakElement& cell : row) {
            // Empty, hidden and disabled cells are passed over; if none is left, the back button
            // takes the focus.
            if (cell && cell->IsVisible() && cell->IsEnabled()) return cell.Get();
        }
    }
    return GetBackButton().get();
}

void MenuScreenBase::OnClick(ClickableControl& control, std::function<void()> action) {
    lifetime_ += control.Click.Subscribe([action = std::move(action)] { action(); });
}

void MenuScreenBase::PlaceInHeader(const UiElementPtr& control) {
    AddAt(*this, control, MiddleRight(headerRight_, GetHeaderHeight() / 2));
    // The control needs its final size before it comes here. If its left edge lands at 900, the
    // next control and the title must end by 884.
    headerRight_ = control->GetX() - kHeaderGap;
    LimitTitle(headerRight_);
}

std::shared_ptr<SecondaryCurrencyButton> MenuScreenBase::AddGemBalance() {
    auto balance = AddToHeader(std::make_shared<SecondaryCurrencyButton>(true, true));
    balance->SetName("Gems");
    OnClick(*balance, [this] { NavigateTo(ScreenNames::kCurrencyStore); });
    return balance;
}

UiElement& MenuScreenBase::AddHeaderSpace(Vector2 size) {
    const auto space = std::make_shared<UiElement>();
    space->SetSize(size);
    // Goes around AddToHeader, so the space takes up room but never becomes a cell of the focus
    // grid.
    PlaceInHeader(space);
    return *space;
}

void MenuScreenBase::AddList(Orientation orientation, std::optional<float> width) {
    const auto room = GetContent().Add();
    room->SetSize(width.value_or(GetWidth()), GetContent().GetHeight());
    list_ = room->Add<MenuList>(orientation);
    // The whole list is a single cell; moves between its items are handled by its own
    // HandleNavigation.
    contentGrid_ = {{list_}};
}

void MenuScreenBase::ShowDialog(std::shared_ptr<MessageDialogBase> dialog) {
    lifetime_ += OpenPopup(std::make_shared<ContentPopup>(std::move(dialog)));
}

}  // namespace game
