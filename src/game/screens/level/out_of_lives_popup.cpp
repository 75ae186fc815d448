/*
 * Builds a full-screen panel with a title, a message and two rows of buttons, and turns presses
 * into events for its owner. The video button is the exception: it calls PacingService directly.
 * The lower row has fixed places, and Layout lines the upper row up with it. Each time the panel
 * is shown, Refresh decides whether the video button is offered, which switches the upper row
 * between three columns and two.
 */
#include "game/screens/level/out_of_lives_popup.hpp"

#include <cmath>
#include <memory>
#include <string_view>

#include "base/content_names.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/ui/buttons/icon_image_button.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kTitleTop = 150;
constexpr float kMessageGap = 20;
constexpr Vector2 kMessageBox{800, 100};
constexpr float kUpperRowOffset = 75;
constexpr float kPlacementButtonDrop = 12;
constexpr float kCaptionRise = 58;
constexpr float kCaptionWidth = 200;
// Large enough that only the width limits a caption when it is made; KeepCaptionsBelow may cut the
// height afterwards.
constexpr float kUnlimitedHeight = 10'000;

}  // namespace

// The caption is a child of its button, so its place is in the button's coordinates and it moves
// along when Layout shifts the button. For a button 100 high the caption's bottom is at 50 - 58 =
// -8, just above the button's top edge.
std::shared_ptr<FittedLabel> OutOfLivesPopup::MakeCaption(UiElement& button, std::string_view textKey) {
    // As many lines as the text takes; they grow upwards from above the button's middle.
    auto caption =
        AddLabel(button, textKey, BottomCentre(button.GetWidth() / 2, button.GetHeight() / 2 - kCaptionRise),
                 {UiStyle::LabelFont, Color::White, kCaptionWidth, kUnlimitedHeight});
    // KeepCaptionsBelow reaches only the captions listed here.
    captions_.push_back(caption);
    return caption;
}

OutOfLivesPopup::OutOfLivesPopup() : UiElement("OutOfLivesPopup") {
    CoverScreen(*this, kDeepDim);
    const float middle = std::floor(GetWidth() / 2);
    const auto title = AddLabel(*this, "Out of lives!"_text, TopCentre(middle, kTitleTop),
                                {UiStyle::TitleFont, kGoldText, kMessageBox.x});
    const auto message = std::make_shared<Label>(
        UiStyle::LabelFont,
        "That was one bump too many. Carry on from where you are, or start the level again."_text);
    message->SetColor(Color::White);
    message->SetAlignment(TextAlignment::Centre, TextAlignment::Centre);
    message->SetWordWrap(true);
    message->SetSize(kMessageBox);
    AddAt(*this, message, TopCentre(middle, title->GetBottom() + kMessageGap));
    // The order matters: Layout reads the places of the lower buttons, and KeepCaptionsBelow needs
    // all captions made and their buttons at their final height on the screen.
    BuildLowerButtons();
    BuildUpperButtons();
    Layout();
    KeepCaptionsBelow(message->GetBottom());
    lifetime_ += Shown.Subscribe([this] { Refresh(); });
}

void OutOfLivesPopup::KeepCaptionsBelow(float top) {
    for (const std::shared_ptr<FittedLabel>& caption : captions_) {
        // Adding the button's Y turns the caption's bottom into this panel's coordinates, which
        // works because the buttons are direct children of the panel. With a button at 455, a
        // caption bottom of -8 and a top of 320, the room is 127, so a caption 150 high is fitted
        // again into 127 while one 100 high is left alone.
        const float room = caption->GetParent()->GetY() + caption->GetBottom() - top;
        if (caption->GetHeight() > room) caption->SetRoom(kCaptionWidth, room);
    }
}

void OutOfLivesPopup::BuildLowerButtons() {
    centreButton_ =
        AddAt(*this, UiStyle::CreateBlueTextButton("Skip level"_text, UiStyle::TitleFont, "SkipLevel"),
              CentreButtonPlace());
    OnClick(lifetime_, centreButton_, [this] { CentrePressed.Raise(*this); });
    menuButton_ = AddAt(*this, UiStyle::CreateBlueTextButton("Menu"_text, UiStyle::TitleFont, "Menu"),
                        LeftButtonPlace());
    OnClick(lifetime_, menuButton_, [this] { MenuRequested.Raise(*this); });
    retryButton_ = AddAt(*this, UiStyle::CreateGreenTextButton("Retry"_text, UiStyle::TitleFont, "Retry"),
                         RightButtonPlace());
    OnClick(lifetime_, retryButton_, [this] { RetryRequested.Raise(*this); });
}

void OutOfLivesPopup::BuildUpperButtons() {
    // The row hangs from the middle of the panel: at a height of 768 it starts at 384 + 75 = 459.
    // Only Y is set in this method; Layout supplies X.
    const float top = GetHeight() / 2 + kUpperRowOffset;

    itemButton_ = Add<IconImageButton>("continue_token"_region, "continue_disc"_region, "", "ThreeLives");
    itemButton_->SetY(top);
    MakeCaption(*itemButton_, "Get three more lives"_text);
    OnClick(lifetime_, itemButton_, [this] { ItemButtonPressed.Raise(*this); });

    imageButton_ = Add<ImageButton>("continue_lives"_region, "", "LastLife");
    imageButton_->SetY(top);
    MakeCaption(*imageButton_, "Buy endless lives and carry on"_text);
    OnClick(lifetime_, imageButton_, [this] { ImageButtonPressed.Raise(*this); });

    placementButton_ = Add<StyledIconButton>("icon_video_white"_region, UiStyle::BlueButtonColor,
                                             UiStyle::BlueButtonPressedColor, UiStyle::StatusButtonSize.x,
                                             UiStyle::StatusButtonSize.y, "Video");
    placementButton_->SetY(top + kPlacementButtonDrop);
    // Hidden until Refresh has asked whether a video is offered, so the Layout call in the
    // constructor uses the two-column form.
    placementButton_->SetVisible(false);
    MakeCaption(*placementButton_, "Watch a video for a life"_text);
    OnClick(lifetime_, placementButton_, [] { PacingService::Instance->RunFixedBreak(); });
}

void OutOfLivesPopup::Refresh() {
    // Asked anew at every showing, since the answer may differ from the last time. Layout must
    // follow, because it chooses the columns by this visibility.
    placementButton_->SetVisible(IsVideoOffered(ConfigId::VideoWhenOutOfLives));
    Layout();
}

void OutOfLivesPopup::Layout() {
    if (placementButton_->IsSelfVisible()) {
        // With the video there are three columns, each centred over the lower button in the same
        // column.
        placementButton_->SetXAnchored(menuButton_->GetCentreX(), Anchor::Centre);
        itemButton_->SetXAnchored(centreButton_->GetCentreX(), Anchor::Centre);
        imageButton_->SetXAnchored(retryButton_->GetCentreX(), Anchor::Centre);
    } else {
        // Without the video the two remaining buttons are centred over the gaps between the lower
        // ones. If the menu button ends at 300, the first is centred at 300 + 10 / 2 = 305.
        itemButton_->SetXAnchored(menuButton_->GetRight() + ButtonGap / 2, Anchor::Centre);
        imageButton_->SetXAnchored(centreButton_->GetRight() + ButtonGap / 2, Anchor::Centre);
    }
}

bool OutOfLivesPopup::HandleBack() {
    // Going back counts as choosing the menu, so it costs the player nothing here and the owner
    // handles both alike.
    MenuRequested.Raise(*this);
    return true;
}

FocusGrid OutOfLivesPopup::GetGrid() {
    // The rows and columns follow the places on the screen, with the video above the menu button
    // as in the three-column form.
    return {{placementButton_, itemButton_, imageButton_}, {menuButton_, centreButton_, retryButton_}};
}

UiElement* OutOfLivesPopup::GetFocusedElement() {
    return retryButton_.get();
}

}  // namespace game
