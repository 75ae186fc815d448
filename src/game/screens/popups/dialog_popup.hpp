#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/element_ref.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// A popup that is a white card with a title, a body, and a row of buttons along its lower edge.
/// Back closes it.
class DialogPopup : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

protected:
    enum class ButtonRole { Plain, Main };

    DialogPopup(std::string name, std::string_view titleKey, Vector2 size);

    /// The room between the title and the buttons.
    UiElement& GetBody() const { return *body_; }
    /// The buttons share the row, from left to right. The focus starts on the last.
    std::shared_ptr<TextButton> AddButton(std::string_view textKey, std::string name, ButtonRole role,
                                          std::function<void()> action);
    void AddCloseButton(std::string_view textKey, ButtonRole role = ButtonRole::Plain);
    /// Fills the body with a picture above a text.
    void SetMessage(std::string_view region, std::string_view textKey);

    /// The body's controls, which come before the buttons.
    FocusGrid bodyGrid_;

private:
    UiElementPtr card_;
    UiElementPtr body_;
    std::vector<WeakElement> buttons_;
};

}  // namespace game
