/*
 * Plays two splash pictures against one timer, with the loading of the whole game between them.
 * Once the first has been up for SplashTime, Update runs Boot within that same call and then shows
 * the second, which starts the timer again. After SecondSplashTime each update tries
 * ContinueToMenu until the terms let it ask for the menu. LoadContent must come before
 * OnActivated, since it makes the root that the pictures and the layer use.
 */
#include "game/screens/scenes/start_scene.hpp"

#include <memory>
#include <string>

#include "base/content_names.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/content/content_format.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_defaults.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/purchase_progress_observer.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/screens/scenes/scene_root.hpp"
#include "game/services/social/social_profile.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/overlays/loading_screen.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr TimeSpan kFadeInTime = TimeSpan::FromMilliseconds(350);

/// Covers the screen for as long as the handle lives.
Subscription ShowBusyScreen(const std::string& textKey) {
    const auto screen = std::make_shared<LoadingScreen>(textKey, true);
    EngineServices::UiHost->Show(screen, true);
    // The lambda's copy of the pointer keeps the screen alive. Whoever gets the handle must hold
    // on to it, because dropping it dismisses the screen at once.
    return Subscription::OnReset([screen] { DismissPopup(*screen); });
}

}  // namespace

void StartScene::Boot() {
    Atlases::Load(Atlases::kShared);
    GameManager& manager = *GameManager::Instance;
    manager.LoadSpriteTemplates();
    manager.LoadObjectTemplates();
    {
        // The save names the player's language, so what loading has to tell waits for the texts.
        const Subscription heldAlerts = manager.HoldAlerts();
        // Load has to precede LoadStrings, which takes the language from the loaded settings. The
        // alerts are released at the closing brace, after both.
        manager.Load();
        EngineServices::LocalizationManager->LoadStrings(format::strings::kPath,
                                                         manager.GetSettings().displayMode);
    }
    manager.GetPlayerStats().CountSession();
    StoreManager::Instance->SetProgressObserver(std::make_shared<PurchaseProgressObserver>());
    SocialProfile::Instance->SetProgressPresenter(ShowBusyScreen);
    AudioManager::Instance->SetSoundEnabled(manager.GetSettings().soundOn);
    SoundNames::PreloadAll();
}

bool StartScene::LoadContent() {
    Atlases::Load(Atlases::kSplash);
    root_ = CreateLoadingRoot(kKey);
    return true;
}

void StartScene::UnloadContent() {
    splash_.reset();
    root_.reset();
    Atlases::Unload(Atlases::kSplash);
}

void StartScene::OnActivated() {
    EngineServices::UiHost->AddLayer(root_);
    ShowSplash("splash_studio"_region);
}

void StartScene::OnDeactivated() {
    // The root is kept here, because LoadContent made it and not OnActivated; UnloadContent
    // releases it.
    EngineServices::UiHost->RemoveLayer(root_);
}

void StartScene::Update(const GameTime& gameTime) {
    splashAge_ += gameTime.elapsed;
    const double shownMs = splashAge_.GetTotalMilliseconds();
    if (booted_) {
        if (shownMs >= GameDefaults::SecondSplashTime) ContinueToMenu();
    } else if (shownMs >= GameDefaults::SplashTime) {
        // Set before the call, so that no later update can enter Boot a second time.
        booted_ = true;
        Boot();
        ShowSplash("splash_game"_region);
    }
}

void StartScene::ShowSplash(const char* region) {
    // There is no earlier picture on the first call. On the second, the old one must leave the
    // root or it would stay there beside the new one.
    if (splash_) splash_->SetParent(nullptr);
    splash_ = AddImage(*root_, region, CentredIn(*root_));
    splash_->SetOpacity(0);
    splash_->Animate<FadeTween>(kFadeInTime, 1.0f);
    splashAge_ = {};
}

void StartScene::ContinueToMenu() {
    TermsService& terms = *TermsService::Instance;
    // Both checks put the menu off without losing it: booted_ and the timer stay as they are, so
    // the next update asks again.
    if (terms.IsShowRequested()) return;
    if (terms.IsDialogPending()) return terms.ShowPendingDialog();
    PacingService::Instance->RefreshAds();
    GetManager().RequestSwitch(MainGame::Instance->GetScenes().menu, true);
}

}  // namespace game
