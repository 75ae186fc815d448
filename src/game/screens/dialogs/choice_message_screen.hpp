#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// A question that fills the screen, with Yes on the left and No on the right. Back answers No.
class ChoiceMessageScreen : public UiElement, public IFocusGrid, public IBackHandler {
public:
    ChoiceMessageScreen(std::string_view messageKey, std::string name);

    /// Comes before either of the other two.
    Event<ChoiceMessageScreen&> Answered;
    Event<ChoiceMessageScreen&> Accepted;
    Event<ChoiceMessageScreen&> Declined;

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;
    bool IsDialog() const override { return true; }

private:
    void Answer(Event<ChoiceMessageScreen&>& answer);

    std::shared_ptr<TextButton> acceptButton_;
    std::shared_ptr<TextButton> declineButton_;
};

}  // namespace game
