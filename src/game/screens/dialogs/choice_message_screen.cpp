/*
 * Covers the screen with a dimmed question and two buttons. Both buttons and the Back key end in
 * Answer, which raises the common event and then the one for the choice. The focus starts on No,
 * so confirming at once declines.
 */
#include "game/screens/dialogs/choice_message_screen.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr Vector2 kMessageRoom{860, 320};  // units

}  // namespace

ChoiceMessageScreen::ChoiceMessageScreen(std::string_view messageKey, std::string name)
    : UiElement(std::move(name)) {
    CoverScreen(*this, kDeepDim);
    AddLabel(*this, messageKey, CentredIn(*this),
             {UiStyle::TitleFont, Color::White, kMessageRoom.x, kMessageRoom.y});
    declineButton_ =
        AddAt(*this, UiStyle::CreateGreenTextButton("No"_text, UiStyle::TitleFont, "No"), RightButtonPlace());
    OnClick(lifetime_, declineButton_, [this] { Answer(Declined); });
    acceptButton_ =
        AddAt(*this, UiStyle::CreateBlueTextButton("Yes"_text, UiStyle::TitleFont, "Yes"), LeftButtonPlace());
    OnClick(lifetime_, acceptButton_, [this] { Answer(Accepted); });
}

void ChoiceMessageScreen::Answer(Event<ChoiceMessageScreen&>& answer) {
    // A handler of Answered may drop the last other reference to this screen. Without this one,
    // the second Raise would then use an event that has been destroyed with it.
    const UiElementPtr self = KeepAlive();
    Answered.Raise(*this);
    answer.Raise(*this);
}

bool ChoiceMessageScreen::HandleBack() {
    Answer(Declined);
    return true;
}

FocusGrid ChoiceMessageScreen::GetGrid() {
    // Follows the places on screen from left to right, not the order in which the buttons were
    // made.
    return {{acceptButton_, declineButton_}};
}

UiElement* ChoiceMessageScreen::GetFocusedElement() {
    return declineButton_.get();
}

}  // namespace game
