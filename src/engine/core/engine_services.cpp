/*
 * Creates the engine's services as components of the game and publishes each in a static pointer.
 * The order of the calls matters, because some services take an earlier one by reference. The game
 * keeps the components, and `Reset` only clears the pointers.
 */
#include "engine/core/engine_services.hpp"

#include "engine/animation/animation_library.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/content/asset_cache.hpp"
#include "engine/content/bitmap_font_manager.hpp"
#include "engine/content/content_scope.hpp"
#include "engine/content/layout_library.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/texture_cache.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/triggers/keyed_registry.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/game/game.hpp"

namespace engine {
namespace {

template <class Service, class... Args>
void Start(Service*& service, Args&... arguments) {
    // The type of the pointer selects the component to create. The pointer is written after
    // `AddComponent` returns, so during its own construction a service finds only the earlier
    // ones.
    service = &EngineServices::Game->AddComponent<Service>(arguments...);
}

}  // namespace

void EngineServices::Initialize(framework::Game& game) {
    StaticRegistry::OpenLogFile();

    // Must come before the first `Start`, which adds the component through this pointer.
    Game = &game;
    Start(KeyedRegistry);
    Start(ContentScope);
    Start(AssetCache);
    Start(BitmapFontManager);
    // The pointer is dereferenced here, so `ContentScope` must have been started; likewise
    // `TextureAtlasManager` before `LayoutLibrary`.
    Start(TextureCache, *ContentScope);
    Start(TextureAtlasManager, *ContentScope);
    Start(LayoutLibrary, *TextureAtlasManager);
    Start(AnimationLibrary);
    Start(LocalizationManager);
    Start(DisposableTracker);
    Start(Scheduler);
    Start(InputManager);
    Start(SceneManager);
    Start(AnimationManager);
    Start(UiHost);
    Start(GraphicsUtility);
    Start(PerformanceOverlay);
}

void EngineServices::Reset() {
    // Clears everything that `Initialize` sets. A service added there needs a line here too, or
    // its pointer would outlast the component.
    KeyedRegistry = nullptr;
    ContentScope = nullptr;
    AssetCache = nullptr;
    BitmapFontManager = nullptr;
    TextureCache = nullptr;
    TextureAtlasManager = nullptr;
    LayoutLibrary = nullptr;
    AnimationLibrary = nullptr;
    LocalizationManager = nullptr;
    DisposableTracker = nullptr;
    Scheduler = nullptr;
    InputManager = nullptr;
    SceneManager = nullptr;
    AnimationManager = nullptr;
    UiHost = nullptr;
    GraphicsUtility = nullptr;
    PerformanceOverlay = nullptr;
    Game = nullptr;
}

}  // namespace engine
