#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/content_names.hpp"
#include "base/subscription.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class AnimationHandle;
class ClickableControl;
class UiElement;
}  // namespace engine

namespace game {

/// Where a hint's arrow points. It stands on the other side of its element: Down is above it.
enum class PointerDirection { Down = 0, Up = 1, Right = 2, Left = 3 };

/// A hint that closes when its prompt element is tapped.
///
/// A subclass adds its content, places a button over what it explains and hands it to SetPromptElement, then
/// calls AttachPointer. If the player should read first and then tap anywhere, AddDelayedPrompt follows.
class DelayedClosePopup : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    static constexpr const char* kPromptText = "Tap to continue"_text;

    explicit DelayedClosePopup(std::string name);
    /// A plain notice: the text, and the delayed prompt.
    DelayedClosePopup(std::string name, std::string_view textKey, float dim);

    bool HandleBack() override;
    FocusGrid GetGrid() override { return {{GetFocusedElement()}}; }
    UiElement* GetFocusedElement() override;
    bool IsDialog() const override { return true; }

protected:
    /// Adds the element as a child. A click on it closes the popup.
    void SetPromptElement(std::shared_ptr<ClickableControl> element);
    const std::shared_ptr<ClickableControl>& GetPromptElement() const { return promptElement_; }
    /// Adds a bobbing arrow beside the place where the prompt element is now.
    void AttachPointer(PointerDirection direction);
    /// Stretches the prompt element (an invisible one, if there is none) over the screen and disables it.
    /// Once the popup has been shown for a reading time, it is enabled and kPromptText appears.
    void AddDelayedPrompt();

private:
    void OnPromptClicked();

    std::shared_ptr<ClickableControl> promptElement_;
    std::shared_ptr<AnimationHandle> bobbing_;
    Subscription readingTime_;
};

}  // namespace game
