/*
 * Runs the main menu as a scene: it loads the screens, moves between them and leaves for a level.
 * Screens do not open each other; they raise requests, which FollowScreens routes here, and
 * screenStack_ records the way back with the visible screen last. LoadContent puts the main menu
 * at the bottom of that stack, and the other methods count on it staying there. A second atlas is
 * loaded only when a screen that needs it is first opened. Subscriptions, delayed calls and the
 * first-arrival task are held in lifetime_, which is cleared before the screens go.
 */
#include "game/level/menu/menu_scene.hpp"

#include <memory>
#include <utility>

#include "base/content_names.hpp"
#include "base/log.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "base/time_span.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/break_occasion.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/core/scene_bases.hpp"
#include "game/level/menu/menu_screens.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/screens/career/goals_screen.hpp"
#include "game/screens/career/level_select_screen.hpp"
#include "game/screens/menu/main_menu_screen.hpp"
#include "game/screens/popups/first_arrival_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/purchase_progress_observer.hpp"
#include "game/screens/race_menu/item_reveal_popup.hpp"
#include "game/screens/race_menu/run_mode_screen.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/screens/scenes/scene_root.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/service_sync.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/bases/navigable_screen.hpp"
#include "game/ui/overlays/menu_loading_popup.hpp"

namespace game {
namespace {

/// Long enough for the loading popup to be drawn before the atlas holds the game up.
constexpr TimeSpan kSecondAtlasDelay = TimeSpan::FromMilliseconds(100);

}  // namespace

MenuScene::MenuScene() : Scene(kKey) {}

MenuScene::~MenuScene() = default;

bool MenuScene::IsReady() const {
    // The order of the test matters: screens_ is null while the menu is not loaded, and an
    // inactive scene stops before it is used.
    return IsActive() && !screens_->GetRunMode().GetRevealPopup().IsVisible();
}

bool MenuScene::LoadContent() {
    LogInfo("Loading the menu");
    FuseService::Instance->RefreshConfiguration();
    Atlases::Load(Atlases::kMenu);
    root_ = CreateSceneRoot(kKey);
    screens_ = std::make_unique<MenuScreens>(std::make_shared<RunSettings>());
    // The requests are followed before the screens load their content, so one raised during
    // loading already has a listener.
    FollowScreens();
    screens_->LoadInto(*root_);
    // The stack holds plain pointers into screens_, which owns the screens. From here until
    // UnloadContent it is not empty, so back() is valid.
    screenStack_ = {&screens_->GetMainMenu()};
    screenStack_.back()->Show();
    loadingPopup_ = std::make_shared<MenuLoadingPopup>();

    ServiceSync::Instance->Sync();
    lifetime_ +=
        StoreManager::Instance->PurchaseFailed.Subscribe([this](StoreError error) { OnStoreError(error); });
    lifetime_ += EngineServices::LocalizationManager->LanguageChanged.Subscribe([this] { ReloadMenu(); });
    // A run that is still active when the menu loads is reset, so none carries over into the next
    // one.
    if (LevelRunManager::Instance->IsRunActive()) LevelRunManager::Instance->ResetRun();
    // Both flags are set again with each load: Update waits until OnActivated has called
    // MarkReady, and then starts the first-arrival step once.
    readyForFirstArrival_ = false;
    firstArrivalArmed_ = true;
    if (!MusicPlayer::Instance->IsPlaying() && GameManager::Instance->GetSettings().musicOn) {
        MusicPlayer::Instance->PlayNext();
    }
    LogInfo("The menu is loaded");
    return true;
}

void MenuScene::FollowScreens() {
    for (const auto& screen : screens_->GetAll()) {
        lifetime_ +=
            screen->NavigationRequested.Subscribe([this](UiElement* target) { OnScreenNavigate(target); });
        // The main menu is the bottom of the stack and has nothing to go back to, so its close
        // request is not followed.
        if (screen.get() == &screens_->GetMainMenu()) continue;
        lifetime_ += screen->CloseRequested.Subscribe([this] { OnScreenClose(); });
    }
    const auto startLevel = [this](int level) { StartLevel(level); };
    lifetime_ += screens_->GetMainMenu().PlayFirstLevel.Subscribe([this] { StartLevel(1); });
    lifetime_ += screens_->GetLevelSelect().LevelChosen.Subscribe(startLevel);
    lifetime_ += screens_->GetGoals().LevelChosen.Subscribe(startLevel);
}

void MenuScene::UnloadContent() {
    // This comes first so that no event or delayed navigation reaches a screen that is being taken
    // down.
    lifetime_.Clear();
    screens_->Unload();
    // Emptied before screens_ is reset, or its pointers would outlive the screens they point to.
    screenStack_.clear();
    screens_.reset();
    root_->RemoveAllChildren();
    root_.reset();
    loadingPopup_.reset();
    Atlases::Unload(Atlases::kMenu);
    // The exchange also resets the flag, so the next load starts without the second atlas and
    // fetches it again on demand.
    if (std::exchange(secondAtlasLoaded_, false)) Atlases::Unload(Atlases::kAlbum);
    AudioManager::Instance->StopAll();
    OffersService::Instance->SetEnabled(false);
    LogInfo("The menu is unloaded");
}

void MenuScene::OnActivated() {
    EngineServices::UiHost->AddLayer(root_);
    screens_->Activate();
    StoreManager::Instance->RequestProducts();

    GameManager& manager = *GameManager::Instance;
    // Each flag opens its screen on top of the main menu, so closing it leads back there. If both
    // are set, the run mode ends up on top with the level select beneath it.
    if (manager.GetReturnToLevelSelect()) OnScreenNavigate(&screens_->GetLevelSelect());
    if (manager.GetReturnToRunMode()) OnScreenNavigate(&screens_->GetRunMode());
    // Cleared once used, or the next activation would open the same screen again.
    manager.SetReturnToLevelSelect(false);
    manager.SetReturnToRunMode(false);

    // Asking is what makes the provider fetch a video, so that one is there when it is wanted.
    PacingService::IsFixedZoneAvailable();
    MarkReady();
}

void MenuScene::OnDeactivated() {
    screens_->Deactivate();
    EngineServices::UiHost->RemoveLayer(root_);
}

void MenuScene::Update(const GameTime& gameTime) {
    screens_->Update(gameTime);
    if (!firstArrivalArmed_ || !readyForFirstArrival_) return;
    // Disarmed before the task starts, so later updates do not start a second one.
    firstArrivalArmed_ = false;
    lifetime_ += RunFirstArrivalAsync();
}

Task<> MenuScene::RunFirstArrivalAsync() {
    FuseService::Instance->BindHost();
    // LoadContent does not set this flag again, so what follows happens once in the life of the
    // scene object, while the host above is bound after every load.
    if (!std::exchange(firstArrivalPending_, false)) co_return;

    if (FirstArrivalPopup::IsWanted()) {
        const auto popup = std::make_shared<FirstArrivalPopup>();
        // The popup and its handle are locals of the coroutine, so both stay alive while it waits
        // for the popup to close.
        const Subscription open = OpenPopup(popup);
        const Task<> closed = WhenRaised(popup->Closed);
        co_await closed;
    }
    // Signing in waits for the popup to close, and the notifications wait for the sign-in, so the
    // player meets them one after another.
    const Task<> signIn = LeaderboardService::Instance->SignInAsync();
    co_await signIn;
    FuseService::Instance->DisplayNotifications();
}

void MenuScene::OnScreenNavigate(UiElement* target) {
    // The cast gives null for a null target as well as for an element that is not a screen. Both
    // are logged and the current screen stays.
    auto* screen = dynamic_cast<NavigableScreen*>(target);
    if (!screen) return LogWarning("The menu was asked for a screen that it does not have");
    if (secondAtlasLoaded_ || !screens_->NeedsSecondAtlas(*screen)) return SwitchTo(*screen);
    // The loading popup has a parent while it is on show, which means that a delayed navigation is
    // already waiting. A second request is dropped so that the atlas is not loaded twice.
    if (loadingPopup_->GetParent()) return;

    lifetime_ +=
        EngineServices::Scheduler->After(kSecondAtlasDelay, [this, screen] { OnDelayedNavigate(*screen); });
    EngineServices::UiHost->Show(loadingPopup_);
}

// The atlas must be in memory before the target is shown. Setting the flag lets later navigations
// switch at once.
void MenuScene::OnDelayedNavigate(NavigableScreen& target) {
    Atlases::Load(Atlases::kAlbum);
    secondAtlasLoaded_ = true;
    DismissPopup(*loadingPopup_);
    SwitchTo(target);
}

// The hidden screen stays on the stack below the new one. From the main menu to the level select,
// the stack grows from one entry to two, and closing the latter shows the main menu again.
void MenuScene::SwitchTo(NavigableScreen& target) {
    screenStack_.back()->Hide();
    screenStack_.push_back(&target);
    target.Show();
}

void MenuScene::OnScreenClose() {
    // With one entry left, popping it would leave no screen to show and an empty stack for the
    // next back() call.
    if (screenStack_.size() < 2) return LogWarning("The menu was asked to close its home screen");
    NavigableScreen* closed = screenStack_.back();
    screenStack_.pop_back();
    closed->Hide();
    screenStack_.back()->Show();
}

void MenuScene::StartLevel(int level) {
    GameManager& manager = *GameManager::Instance;
    manager.SetCurrentLevel(level);
    // The day's bonus level, and no other, is played with the last life that is never lost.
    manager.SetExtraUnlocked(manager.IsBonusRun());
    manager.SetBonusRun(false);

    const GameScenes& scenes = MainGame::Instance->GetScenes();
    // The loading scene must know what comes after it before the switch to it is asked for.
    scenes.loading->SetNext(scenes.level);
    PacingService::Instance->SwitchScene(BreakOccasion::StartLevel, scenes.loading, true);
}

// A change of language ends up here, as the screens have to be built again to show their texts in
// the new one.
void MenuScene::ReloadMenu() {
    StoreManager::Instance->SetProgressObserver(std::make_shared<PurchaseProgressObserver>());
    MainGame::Instance->RequestMenuReload();
}

void MenuScene::OnStoreError(StoreError error) {
    // A value outside the enum's range is dropped before DeservesAlert sees it. Of the known
    // errors, those that deserve no alert pass in silence.
    const bool known = error >= StoreError::Unknown && error <= StoreError::Other;
    if (!known || !DeservesAlert(error)) return;
    PlatformCommands::Instance->ShowAlert(
        Translate("The purchase did not go through. Please try again later."_text));
}

}  // namespace game
