/*
 * Lays out the frame that menu screens share: background, content area, header bar, back button
 * and title, added in that order. The later steps measure the earlier ones, so the order of the
 * constructor has to be kept.
 */
#include "game/ui/bases/titled_screen.hpp"

#include <utility>

#include "engine/ui/controls/color_panel.hpp"

namespace game {
namespace {

constexpr float kTitleMargin = 30;

}  // namespace

TitledScreen::TitledScreen(std::string name, std::string_view titleKey) : NavigableScreen(std::move(name)) {
    SetSize(ScreenSize());
    const auto background = Add<ColorPanel>();
    background->SetColor(UiStyle::ScreenBackgroundColor);
    background->SetSize(GetSize());

    // The content goes under the header, so that lists scroll away beneath it.
    content_ = Add("Content");
    // The header's region gives the height that the content is sized and placed by, so the content
    // can only be measured after this line.
    header_ = Add<ImageElement>("header_bar"_region);
    content_->SetSize(GetWidth(), GetHeight() - GetHeaderHeight());
    content_->SetPosition(0, GetHeaderHeight());

    backButton_ = AddAt(*this, UiStyle::CreateTabButton(), {UiStyle::CornerButtonPosition});
    lifetime_ += backButton_->Click.Subscribe([this] { OnBackClicked(); });

    title_ =
        AddLabel(*this, titleKey, MiddleLeft(backButton_->GetRight() + kTitleMargin, GetHeaderHeight() / 2),
                 {UiStyle::TitleFont, UiStyle::TextColor});
    LimitTitle(GetWidth() - kTitleMargin);
}

void TitledScreen::OnBackClicked() {
    RequestClose();
}

void TitledScreen::SetTitle(std::string_view titleKey) {
    title_->SetText(titleKey);
}

// The room counts from the title's own X: with the title at 200, a limit of 1000 leaves 800.
void TitledScreen::LimitTitle(float x) {
    title_->SetRoom(x - title_->GetX());
}

}  // namespace game
