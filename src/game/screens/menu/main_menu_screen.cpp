/*
 * Builds the home screen's controls once, in the constructor, and lets Refresh adapt them to the
 * player's progress whenever the screen is shown or the game manager reports a change. Buttons
 * raise PlayFirstLevel, navigate by screen name, or start a task that shares or signs in.
 * Subscriptions go into lifetime_, those of the quit question into whileAsking_, and the sign-in
 * task into signIn_; UnloadContent ends all three. The offers service is switched on and off with
 * the screen's visibility and activation.
 */
#include "game/screens/menu/main_menu_screen.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/log.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/content/layout_library.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "framework/game/game.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/services/platform/aux_platform_service.hpp"
#include "game/ui/bases/navigable_screen.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/status/animated_indicator.hpp"
#include "game/ui/status/pulsing_image.hpp"
#include "game/ui/status/social_status_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr int kFirstLevel = 1;
// Units.
constexpr float kMargin = UiStyle::MenuEdgeMargin;
/// The share of the height above the buttons that belongs to the logo; the street has the rest.
constexpr float kLogoShare = 0.72f;
constexpr std::size_t kIconsInColumn = 4;
constexpr float kBadgeInset = 8;
constexpr float kLockHeight = 34;
/// The offers bubble parks in the top right corner.
constexpr float kBubbleSide = 140;

// The lock of the race button is centred on the row's bottom edge, so half of its 34 units hang
// below. Raising the row by those 17 keeps the lock, too, kMargin clear of the screen's edge.
float GetPlayRowBottom() {
    return ScreenSize().y - kMargin - kLockHeight / 2;
}

/// The edge buttons keep their size unless a column of them would not fit above the row of buttons, as on
/// the lowest screens (below 581 units).
float GetEdgeButtonSide() {
    const float room = GetPlayRowBottom() - UiStyle::MenuBarButtonSize.y - kMargin;
    // Each of the four buttons brings one margin with it. With 400 units of room and a margin of
    // 20, say, a button gets at most 400 / 4 - 20 = 80, and four times 80 + 20 fills the room
    // exactly.
    return std::min(UiStyle::MenuEdgeButtonSize.y, room / kIconsInColumn - kMargin);
}

}  // namespace

MainMenuScreen::MainMenuScreen()
    : NavigableScreen(ScreenNames::kMainMenu),
      backdropName_(SeasonalVariant::Instance->GetMenuContentName()) {
    SetSize(ScreenSize());
    AddBackdrop();
    AddPlayButtons();
    // The icons must exist before the next steps: the sale sign takes its place from the first
    // icon, and the indicator from social_ and share_.
    AddEdgeIcons();
    AddSale();
    indicator_ = Add<AnimatedIndicator>();
    MiddleLeft(social_->GetRight(), share_->GetCentreY()).Apply(*indicator_);

    lifetime_ += Shown.Subscribe([this] {
        OffersService::Instance->SetEnabled(true);
        Refresh();
    });
    lifetime_ += Hidden.Subscribe([] { OffersService::Instance->SetEnabled(false); });
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { Refresh(); });
}

void MainMenuScreen::AddBackdrop() {
    // Loaded before the layout of the same name is built. UnloadContent unloads by the name kept
    // in backdropName_, so the two match whatever the season is by then.
    Atlases::Load(backdropName_);
    const auto backdrop = AddAt(
        *this, EngineServices::LayoutLibrary->Build("layouts/" + backdropName_ + ".xml"), CentredIn(*this));
    // The backdrop is cropped differently on every screen, so the logo goes by the screen.
    const auto logo = AddChild(backdrop->GetChild<ImageElement>("logo"));
    const float room = (GetPlayRowBottom() - UiStyle::MenuBarButtonSize.y) * kLogoShare;
    // The bubble's side and a margin stay free on the left as well as the right, because the logo
    // is centred. The box is never larger than the logo's own size.
    logo->FitToSize(std::min(logo->GetWidth(), GetWidth() - 2 * (kBubbleSide + kMargin)),
                    std::min(logo->GetHeight(), room));
    logo->SetCentre(GetWidth() / 2, room / 2);
}

void MainMenuScreen::AddPlayButtons() {
    const Vector2 size = UiStyle::MenuBarButtonSize;
    play_ = AddChild(
        UiStyle::CreateGreenTextButtonSized("Play"_text, UiStyle::TitleFont, size.x, size.y, "Play"));
    levels_ = AddChild(
        UiStyle::CreateBlueTextButtonSized("Levels"_text, UiStyle::TitleFont, size.x, size.y, "Levels"));
    race_ =
        AddChild(UiStyle::CreateBlueTextButtonSized("Race"_text, UiStyle::TitleFont, size.x, size.y, "Race"));
    lifetime_ += play_->Click.Subscribe([this] { PlayFirstLevel.Raise(kFirstLevel); });
    lifetime_ += levels_->Click.Subscribe(GoTo(ScreenNames::kLevelSelect));
    lifetime_ += race_->Click.Subscribe(GoTo(ScreenNames::kRunMode));
    levelsBadge_ = AddImage(*levels_, "badge"_region, Centred(size.x - kBadgeInset, kBadgeInset));

    raceLock_ = AddChild(UiStyle::CreatePanel(size.x - 2 * kBadgeInset, kLockHeight,
                                              UiStyle::ScreenBackgroundColor, "RaceLock"));
    raceLockText_ = AddLabel(*raceLock_, "", CentredIn(*raceLock_),
                             {UiStyle::CaptionFont, Color::White, raceLock_->GetWidth() - 2 * kBadgeInset});
}

void MainMenuScreen::AddEdgeIcons() {
    const auto blue = [this](const char* name, const char* icon, std::function<void()> action) {
        AddIcon(name, icon, UiStyle::BlueButtonColor, UiStyle::BlueButtonPressedColor, std::move(action));
    };
    // Makes a click handler that signs in first. `show` is captured by value, since the handler
    // outlives this call. Each press assigns signIn_ again, so the screen holds just the latest
    // sign-in.
    const auto afterSignIn = [this](void (LeaderboardService::*show)()) {
        return [this, show] { signIn_ = SignInThenAsync(show); };
    };
    // The order of these calls is the layout: the first four icons form the left column from the
    // top, the other four the right one. GetGrid counts on eight icons, and on Share ending the
    // left column.
    blue("Settings", "icon_settings"_region, GoTo(ScreenNames::kSettings));
    blue("About", "icon_about"_region, GoTo(ScreenNames::kAbout));
    AddIcon("Language", "icon_language"_region, UiStyle::CardColor, UiStyle::OptionRowColor,
            GoTo(ScreenNames::kLanguage));
    share_ = AddIcon("Share", "icon_share"_region, UiStyle::MenuSocialButtonColor,
                     UiStyle::MenuSocialButtonPressedColor, [this] { lifetime_ += ShareAsync(); });
    blue("Leaderboards", "icon_leaderboard"_region, afterSignIn(&LeaderboardService::ShowLeaderboards));
    blue("Achievements", "icon_achievements"_region, afterSignIn(&LeaderboardService::ShowAchievements));
    blue("Statistics", "icon_statistics"_region, GoTo(ScreenNames::kStatistics));
    AddIcon("Store", "icon_store"_region, UiStyle::GreenButtonColor, UiStyle::GreenButtonPressedColor,
            GoTo(ScreenNames::kStore));

    // One column at each edge, standing on the row of buttons.
    const float height = (GetEdgeButtonSide() + kMargin) * kIconsInColumn;
    // The height counts a margin under the last button too, which keeps the column clear of the
    // row below. Where the buttons had to shrink, the height takes up all the room and the top
    // comes out at kMargin.
    const float top = std::max(kMargin, GetPlayRowBottom() - UiStyle::MenuBarButtonSize.y - height);
    const auto middle = icons_.begin() + kIconsInColumn;
    ArrangeColumn({icons_.begin(), middle}, kMargin, TopLeft(kMargin, top));
    ArrangeColumn({middle, icons_.end()}, kMargin, TopRight(GetWidth() - kMargin, top));
    social_ = AddAt(*this, std::make_shared<SocialStatusPanel>(true, SocialButtonStyle::Icon),
                    BottomLeft(share_->GetRight() + kMargin, share_->GetBottom()));
}

void MainMenuScreen::AddSale() {
    sale_ = Add<PulsingImage>();
    sale_->SetName("Sale");
    sale_->SetPosition(icons_.front()->GetRight(), kMargin);
    lifetime_ += sale_->Click.Subscribe(GoTo(ScreenNames::kStore));
}

UiElementPtr MainMenuScreen::AddIcon(const char* name, const char* icon, Color normal, Color pressed,
                                     std::function<void()> action) {
    const float side = GetEdgeButtonSide();
    const auto button = Add<StyledIconButton>(icon, normal, pressed, side, side, name);
    lifetime_ += button->Click.Subscribe(std::move(action));
    return icons_.emplace_back(button);
}

std::function<void()> MainMenuScreen::GoTo(const char* screenName) {
    return [this, screenName] { NavigateTo(screenName); };
}

void MainMenuScreen::Refresh() {
    GameManager& manager = *GameManager::Instance;
    const bool beginner = manager.GetLevelProgress().GetCompletedCount() == 0;
    play_->SetVisible(beginner);
    // The play button joins the row just for a beginner, so that the other two are centred on
    // their own once a level is completed.
    std::vector<UiElementPtr> row = {levels_, race_};
    if (beginner) row.insert(row.begin(), play_);
    ArrangeRow(row, kMargin, BottomCentre(GetWidth() / 2, GetPlayRowBottom()));
    levelsBadge_->SetVisible(GameManager::HasPendingRewards());

    const bool racesOpen = LevelRunManager::Instance->IsUnlocked();
    race_->SetEnabled(racesOpen);
    race_->SetNormalColor(racesOpen ? UiStyle::BlueButtonColor : UiStyle::MutedColor);
    raceLock_->SetVisible(!racesOpen);
    // Has to follow ArrangeRow, which places the race button. The lock is a child of the screen,
    // not of the button, so it does not move along by itself.
    raceLock_->SetCentre(race_->GetCentreX(), race_->GetBottom());
    raceLockText_->SetRawText(LevelRunManager::Instance->GetLockedText());
    sale_->SetVisible(manager.GetPurchaseState().IsWeekendOffer());
}

// After a failure the button stays away: another try would most likely fail too.
Task<> MainMenuScreen::ShareAsync() {
    share_->SetVisible(false);
    const std::string text = Translate("I am learning to park in Brellivantor. Can you do better?"_text);
    LogInfo("Sharing \"{}\"", text);
    const Task<> sharing =
        AuxPlatformService::Instance->ShareAsync(text, AuxPlatformService::GetFixedText(), true);
    // If the task fails with an exception, the coroutine ends here and the line that brings the
    // button back is not reached.
    co_await sharing;
    share_->SetVisible(true);
}

Task<> MainMenuScreen::SignInThenAsync(void (LeaderboardService::*show)()) {
    LeaderboardService& service = *LeaderboardService::Instance;
    const Task<> signIn = service.SignInAsync();
    co_await signIn;
    // The end of the task does not by itself mean that the player is signed in, so the service is
    // asked before its window opens.
    if (service.IsAuthenticated()) (service.*show)();
}

bool MainMenuScreen::HandleBack() {
    AskToQuit();
    return true;
}

void MainMenuScreen::AskToQuit() {
    // The weak pointer tells whether the last question still exists. While it does, another back
    // press changes nothing; afterwards whileAsking_ drops what belonged to the old question
    // before the new one is set up.
    if (!quitQuestion_.expired()) return;
    const auto question = std::make_shared<ChoiceMessageScreen>("Quit the game?"_text, "QuitQuestion");
    quitQuestion_ = question;
    whileAsking_.Clear();
    HideOffersWhileShown(*question, whileAsking_);
    whileAsking_ += OpenQuestion(question);
    // The way out that the window's close box takes, which saves first.
    whileAsking_ += question->Accepted.Subscribe([](ChoiceMessageScreen&) {
        LogInfo("The player quits from the main menu");
        GameManager::Instance->GetGame().Exit();
    });
}

void MainMenuScreen::Release() {
    social_->Release();
    indicator_->Release();
    sale_->StopPulse();
}

void MainMenuScreen::UnloadContent() {
    // The sign-in task and many of the handlers use this screen, so they are dropped first. The
    // atlas goes last, as the counterpart of the load in AddBackdrop.
    signIn_.Reset();
    whileAsking_.Clear();
    lifetime_.Clear();
    Atlases::Unload(backdropName_);
}

void MainMenuScreen::OnActivated() {
    // Activation may come while this screen is hidden, and the offers must then stay off. Shown
    // turns them on when the screen returns.
    if (IsSelfVisible()) OffersService::Instance->SetEnabled(true);
}

void MainMenuScreen::OnDeactivated() {
    OffersService::Instance->SetEnabled(false);
}

FocusGrid MainMenuScreen::GetGrid() {
    // Follows the layout from top to bottom: the sale sign, four rows of icons, then the play
    // buttons. The null cell in each icon row keeps the right-hand icons in the third column.
    FocusGrid grid = {{sale_}};
    for (std::size_t row = 0; row < kIconsInColumn; ++row) {
        grid.push_back({icons_[row], nullptr, icons_[row + kIconsInColumn]});
    }
    // At this point the last row is the one with Share, beside which the panel stands, so this
    // must come before the play buttons are added.
    grid.back()[1] = social_;
    grid.push_back({play_, levels_, race_});
    return grid;
}

UiElement* MainMenuScreen::GetFocusedElement() {
    // Refresh hides play_ once a level is completed, and the focus must not start on a hidden
    // button.
    return play_->IsSelfVisible() ? play_.get() : levels_.get();
}

}  // namespace game
