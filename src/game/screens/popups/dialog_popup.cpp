/*
 * Lays out a card whose parts all follow from the size given to the constructor. The title strip
 * and the body are placed there, and SetMessage and SetButtons then measure against the body and
 * the card. The buttons are kept in buttons_, which supplies both the last row of the focus grid
 * and the element that has the focus first.
 */
#include "game/screens/popups/dialog_popup.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kDim = 0.8f;
// Units.
constexpr float kMargin = 20;
constexpr float kTitleHeight = 76;
constexpr float kButtonHeight = 72;
constexpr float kButtonGap = 16;
constexpr float kPictureHeight = 130;

}  // namespace

DialogPopup::DialogPopup(std::string name, std::string_view titleKey, Vector2 size)
    : PopupBase(std::move(name), kDim),
      card_(AddAt(*this, UiStyle::CreatePanel(size, UiStyle::CardColor), CentredIn(*this))) {
    const float innerWidth = size.x - 2 * kMargin;
    AddLabel(*card_, titleKey, Centred(size.x / 2, (kTitleHeight + kMargin / 2) / 2),
             {UiStyle::TitleFont, UiStyle::TextColor, innerWidth});
    body_ = card_->Add("Body");
    body_->SetPosition(kMargin, kTitleHeight);
    // What is left once the title, the button row, the lower margin and the gap above the buttons
    // are taken off: a card 480 high gives 480 - 76 - 72 - 20 - 16 = 296.
    body_->SetSize(innerWidth, size.y - kTitleHeight - kButtonHeight - kMargin - kButtonGap);
    HideOffersWhileShown(*this, lifetime_);
}

void DialogPopup::SetButtons(const std::vector<ButtonChoice>& choices) {
    const auto count = static_cast<float>(choices.size());
    // The buttons share the body's width less the gaps between them, but none is wider than a
    // standard blue one. Two on a body 680 wide get at most (680 - 16) / 2 = 332 each.
    const float width =
        std::min(UiStyle::BlueButtonSize.x, (body_->GetWidth() - kButtonGap * (count - 1)) / count);
    for (const ButtonChoice& choice : choices) {
        const auto create =
            choice.main ? UiStyle::CreateGreenTextButtonSized : UiStyle::CreateBlueTextButtonSized;
        const auto button =
            card_->AddChild(create(choice.textKey, UiStyle::LabelFont, width, kButtonHeight, choice.name));
        // The action is copied, since the list may be a temporary that is gone by the time of the
        // click.
        lifetime_ += button->Click.Subscribe([action = choice.action] { action(); });
        buttons_.push_back(button);
    }
    ArrangeRow(buttons_, kButtonGap, BottomCentre(card_->GetWidth() / 2, card_->GetHeight() - kMargin));
}

DialogPopup::ButtonChoice DialogPopup::CloseButton(const char* textKey) {
    return {textKey, "Close", [this] { RequestClose(); }};
}

void DialogPopup::SetMessage(std::string_view region, std::string_view textKey) {
    const float centre = body_->GetWidth() / 2;
    const auto picture = body_->Add<ImageElement>(region);
    // Only a picture that is too high is scaled. A smaller one keeps its size and is centred in
    // the same strip, so the text below starts at the same height either way.
    if (picture->GetHeight() > kPictureHeight) picture->FitToSize(body_->GetWidth(), kPictureHeight);
    picture->SetCentre(centre, kPictureHeight / 2);
    const float textHeight = body_->GetHeight() - kPictureHeight;
    AddLabel(*body_, textKey, Centred(centre, kPictureHeight + textHeight / 2),
             {UiStyle::LabelFont, UiStyle::TextColor, body_->GetWidth() - 2 * kMargin, textHeight});
}

bool DialogPopup::HandleBack() {
    RequestClose();
    return true;
}

FocusGrid DialogPopup::GetGrid() {
    // A copy, so that repeated calls do not pile up button rows in bodyGrid_.
    FocusGrid grid = bodyGrid_;
    grid.emplace_back(buttons_.begin(), buttons_.end());
    return grid;
}

UiElement* DialogPopup::GetFocusedElement() {
    // Null until SetButtons has added something.
    return buttons_.empty() ? nullptr : buttons_.back().get();
}

FocusGrid ToFocusGrid(const std::vector<UiElementPtr>& elements, int columns) {
    FocusGrid grid;
    for (const UiElementPtr& element : elements) {
        // Opens a row at the start and whenever the last one is full: 7 elements in 3 columns give
        // rows of 3, 3 and 1. No elements give a grid without rows.
        if (grid.empty() || std::ssize(grid.back()) == columns) grid.emplace_back();
        grid.back().emplace_back(element);
    }
    return grid;
}

}  // namespace game
