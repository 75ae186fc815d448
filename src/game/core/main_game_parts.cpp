// What the game is made of. Components are initialised, updated and disposed in the order of this file.

#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/level/career/level_scene.hpp"
#include "game/level/menu/menu_scene.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/level_scene_b.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/popups/social_login_popup.hpp"
#include "game/screens/scenes/loading_scene.hpp"
#include "game/screens/scenes/start_scene.hpp"
#include "game/screens/scenes/transition_scene.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/named_entity_registry.hpp"
#include "game/services/notifications/notification_service.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/services/platform/aux_platform_service.hpp"
#include "game/services/platform/platform_feature_service.hpp"
#include "game/services/player_identity_service.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/service_sync.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/social/social_profile.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/status/social_status_panel.hpp"

namespace game {
namespace {

constexpr const char* kSocialReadPermissions = "profile,friends";

/// `scenes_.menu = AddScene<MenuScene>();`
template <class SceneType>
std::shared_ptr<SceneType> AddScene() {
    // The scene manager and the caller share one scene. The return type is the concrete class, so
    // that the result fits the plain Scene handles as well as the LoadingSceneBase and
    // TransitionSceneBase ones.
    auto scene = std::make_shared<SceneType>();
    EngineServices::SceneManager->Register(scene);
    return scene;
}

}  // namespace

// Runs in the constructor, after EngineServices::Initialize and before the scenes are made. These
// components come ahead of those from AddPlayComponents, so they have had their update before
// physics and level runs get theirs; moving a line changes who sees whose state first.
void MainGame::AddServices() {
    AddComponent<FuseService>();
    AddComponent<OffersService>();
    AddComponent<TermsService>();
    AddComponent<Wallet>();
    AddComponent<GameManager>();
    AddComponent<StoreManager>();
    AddComponent<UserSaveSync>();
    AddComponent<ProfileRoot>();
    AddComponent<LeaderboardService>();
    AddComponent<FacebookService>(ServiceSettings::GetSocialAppId(), kSocialReadPermissions);
    AddComponent<SocialProfile>();
    AddComponent<PlayerIdentityService>();
    AddComponent<NotificationService>();
    AddComponent<ServiceSync>();
    AddComponent<PacingService>();
    AddComponent<AuxPlatformService>();

    // A static hook that gives the panel a login popup without the panel naming its class. Each
    // call makes a new popup and hands it over together with its Confirmed member. Nothing is
    // captured, so the hook does not depend on this game's lifetime.
    SocialStatusPanel::createLoginPopup = [] {
        const auto popup = std::make_shared<SocialLoginPopup>();
        return SocialStatusPanel::LoginPopup{popup, popup->Confirmed};
    };
}

// Nothing is shown yet, as Initialize requests the start scene later. RequestMenuReload relies on
// the menu and loading handles, and Dispose on the two level handles, so these members must be set
// as well as the scenes registered.
void MainGame::AddScenes() {
    scenes_.menu = AddScene<MenuScene>();
    scenes_.start = AddScene<StartScene>();
    scenes_.loading = AddScene<LoadingScene>();
    scenes_.level = AddScene<LevelScene>();
    scenes_.targetRunLevel = AddScene<LevelSceneB>();
    scenes_.transition = AddScene<TransitionScene>();
}

// The order counts within a step: the physics world is updated before the replay recorder, and
// both before the level run manager, so those two get their turn after that step's physics.
void MainGame::AddPlayComponents() {
    AddComponent<PlatformFeatureService>();
    AddComponent<AudioManager>();
    AddComponent<MusicPlayer>();
    AddComponent<FrameTickService>();
    AddComponent<NamedEntityRegistry>();
    AddComponent<PhysicsWorldComponent>();
    AddComponent<ReplayRecorder>();
    AddComponent<LevelRunManager>();
    AddComponent<SeasonalVariant>();
}

}  // namespace game
