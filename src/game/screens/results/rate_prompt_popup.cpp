/*
 * Shows the attendant with a speech bubble that asks for a rating, over a row of three buttons.
 * Each button asks the popup to close; the left and right ones first switch promptEnabled off, and
 * the right one then opens the store page. The middle button leaves the setting alone, and the
 * back action goes through it.
 */
#include "game/screens/results/rate_prompt_popup.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/results/banner_panel.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kButtonBottomGap = 9;  // units

constexpr int kBannerPieces = 7;
/// How far the bubble reaches over the attendant's picture, in units.
constexpr float kBannerOverlap = 150;

}  // namespace

// The bubble is placed from the attendant's corner and the outer buttons from the middle one, so
// the attendant and the middle button are made first.
RatePromptPopup::RatePromptPopup() : PopupBase("RatePromptPopup") {
    const auto attendant = AddAttendant(*this);
    AddAt(*this,
          std::make_shared<BannerPanel>("Enjoying the drive? A quick rating would make my day!"_text,
                                        kBannerPieces),
          TopRight(attendant->GetX() + kBannerOverlap, attendant->GetY()));

    middleButton_ = AddAt(*this, UiStyle::CreateBlueTextButton("Later"_text, UiStyle::TitleFont, "Later"),
                          BottomCentre(GetWidth() / 2, GetHeight() - kButtonBottomGap));
    OnClick(lifetime_, middleButton_, [this] { RequestClose(); });
    leftButton_ =
        AddAt(*this, UiStyle::CreateBlueTextButton("No, thanks"_text, UiStyle::TitleFont, "NoThanks"),
              TopCentre(middleButton_->GetX() / 2, middleButton_->GetY()));
    OnClick(lifetime_, leftButton_, [this] { OnRefuseClicked(); });
    rightButton_ = AddAt(*this, UiStyle::CreateGreenTextButton("Rate it"_text, UiStyle::TitleFont, "RateIt"),
                         TopCentre((middleButton_->GetRight() + GetWidth()) / 2, middleButton_->GetY()));
    OnClick(lifetime_, rightButton_, [this] { OnFollowClicked(); });
}

void RatePromptPopup::OnFollowClicked() {
    // Changed before RequestClose, so whatever runs on closing already reads the new value.
    GameManager::Instance->GetSettings().promptEnabled = false;
    RequestClose();
    PlatformCommands::Instance->OpenUrl(PlatformCommands::GetStorePageUrl());
}

void RatePromptPopup::OnRefuseClicked() {
    GameManager::Instance->GetSettings().promptEnabled = false;
    RequestClose();
}

bool RatePromptPopup::HandleBack() {
    // Runs the button's own click handler, so back and a click cannot drift apart.
    middleButton_->PerformClick();
    return true;
}

FocusGrid RatePromptPopup::GetGrid() {
    return {{leftButton_, middleButton_, rightButton_}};
}

// Focus begins on the choice that changes no setting.
UiElement* RatePromptPopup::GetFocusedElement() {
    return middleButton_.get();
}

}  // namespace game
