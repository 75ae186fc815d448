#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class Label;
class TextButton;
}  // namespace engine

namespace game {

class FittedLabel;

/// The body of the message dialogs: a white frame with a title at the top and a button at the bottom.
///
/// A dialog is no popup. Its owner shows it and waits for Done.
class MessageDialogBase : public UiElement, public IFocusGrid, public IBackHandler {
public:
    explicit MessageDialogBase(std::string name);

    Event<> Done;

    FittedLabel& GetTitle() const { return *title_; }
    /// These put the new part where the old one was, in the same parent.
    void SetTitle(std::shared_ptr<FittedLabel> title);
    TextButton& GetMainButton() const { return *mainButton_; }
    /// The new button raises Done, the old one no longer.
    void SetMainButton(std::shared_ptr<TextButton> button);
    UiElement& GetFrame() const { return *frame_; }
    void SetFrame(UiElementPtr frame);
    /// Null when there is none.
    UiElement* GetSecondControl() const { return secondControl_.get(); }
    /// Joins the focus row, left of the main button. Placing it is up to the caller.
    void SetSecondControl(UiElementPtr control) { secondControl_ = std::move(control); }
    /// Runs what SetAction stored, if anything.
    void RunAction();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;
    bool IsDialog() const override { return true; }

protected:
    /// Translates the title, shrinks it to the frame's width if need be and centres it at the top.
    void SetTitle(std::string_view textKey);
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    /// Makes the dialog as large as the screen, without the frame and with the button at the bottom.
    void FillScreen(float titleBottom);
    /// Adds a wrapped, centred text in the frame's text colour, shrunk if it is taller than `maximumHeight`.
    std::shared_ptr<Label> AddParagraph(std::string_view textKey, float top, float maximumHeight);
    /// Shares the room between `top` and the main button out between two paragraphs.
    void AddParagraphs(std::string_view firstKey, std::string_view secondKey, float top);
    /// Two texts wrapped at `width`, `gap` apart, that would reach down over the main button shrink alike
    /// until they end above it.
    void KeepAboveMainButton(FittedLabel& first, FittedLabel& second, float gap, float width);

private:
    UiElementPtr frame_;
    std::shared_ptr<FittedLabel> title_;
    std::shared_ptr<TextButton> mainButton_;
    UiElementPtr secondControl_;
    std::function<void()> action_;
    Subscription mainButtonClick_;
};

}  // namespace game
