#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/content_names.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

/// The elements in rows of that many, as ArrangeGrid lays them out.
FocusGrid ToFocusGrid(const std::vector<UiElementPtr>& elements, int columns);

/// A popup that is a white card with a title, a body, and a row of buttons along its lower edge.
/// Back closes it, and the offers bubble keeps away while it is open.
class DialogPopup : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;
    bool IsDialog() const override { return true; }

protected:
    struct ButtonChoice {
        const char* textKey;
        std::string name;
        std::function<void()> action;
        /// Green instead of blue.
        bool main = false;
    };

    DialogPopup(std::string name, std::string_view titleKey, Vector2 size);

    /// The room between the title and the buttons.
    UiElement& GetBody() const { return *body_; }
    /// Call it once. They share the row from left to right, and the focus starts on the last.
    void SetButtons(const std::vector<ButtonChoice>& choices);
    ButtonChoice CloseButton(const char* textKey = "Close"_text);
    UiElement& GetLastButton() const { return *buttons_.back(); }
    /// Fills the body with a picture above a text.
    void SetMessage(std::string_view region, std::string_view textKey);

    /// The body's controls, which come before the buttons.
    FocusGrid bodyGrid_;

private:
    UiElementPtr card_;
    UiElementPtr body_;
    std::vector<UiElementPtr> buttons_;
};

}  // namespace game
