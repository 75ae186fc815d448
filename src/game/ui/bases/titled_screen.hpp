#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/ui/bases/navigable_screen.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

/// A menu screen with a header bar, a back button, a title, and a content area under the header.
class TitledScreen : public NavigableScreen {
public:
    TitledScreen(std::string name, std::string_view titleKey);

    void SetTitle(std::string_view titleKey);
    /// The back button's click: asks to close the screen.
    void OnBackClicked();
    /// Shrinks the title, if need be, to end before `x`: for screens that put controls in the header.
    void LimitTitle(float x);

    UiElement& GetContent() const { return *content_; }
    float GetHeaderHeight() const { return header_->GetHeight(); }
    const std::shared_ptr<TextButton>& GetBackButton() const { return backButton_; }

private:
    UiElementPtr content_;
    std::shared_ptr<ImageElement> header_;
    std::shared_ptr<TextButton> backButton_;
    std::shared_ptr<FittedLabel> title_;
};

}  // namespace game
