#pragma once

#include "engine/prelude.hpp"

namespace framework {
class Game;
}

namespace engine {

class AnimationLibrary;
class AnimationManager;
class AssetCache;
class BitmapFontManager;
class ContentScope;
class DisposableTracker;
class GraphicsUtility;
class InputManager;
class KeyedRegistry;
class LayoutLibrary;
class LocalizationManager;
class PerformanceOverlay;
class SceneManager;
class Scheduler;
class TextureAtlasManager;
class TextureCache;
class UiHost;

/// Where everything finds the engine's services: `EngineServices::Scheduler->After(...)`.
/// They are components, owned by the game. All pointers are null before `Initialize` and after `Reset`, so a
/// destructor that may run after shutdown tests the one it needs.
class EngineServices {
public:
    EngineServices() = delete;

    /// Creates the services in the order below and appends them to the game's components, which is the order
    /// in which they update and draw. Call it from the game's constructor, before adding its own components.
    static void Initialize(framework::Game& game);

    /// Forgets the game and the services. It disposes nothing.
    static void Reset();

    static inline framework::Game* Game = nullptr;
    static inline engine::KeyedRegistry* KeyedRegistry = nullptr;
    static inline engine::ContentScope* ContentScope = nullptr;
    static inline engine::AssetCache* AssetCache = nullptr;
    static inline engine::BitmapFontManager* BitmapFontManager = nullptr;
    static inline engine::TextureCache* TextureCache = nullptr;
    static inline engine::TextureAtlasManager* TextureAtlasManager = nullptr;
    static inline engine::LayoutLibrary* LayoutLibrary = nullptr;
    static inline engine::AnimationLibrary* AnimationLibrary = nullptr;
    static inline engine::LocalizationManager* LocalizationManager = nullptr;
    static inline engine::DisposableTracker* DisposableTracker = nullptr;
    static inline engine::Scheduler* Scheduler = nullptr;
    static inline engine::InputManager* InputManager = nullptr;
    static inline engine::SceneManager* SceneManager = nullptr;
    static inline engine::AnimationManager* AnimationManager = nullptr;
    static inline engine::UiHost* UiHost = nullptr;
    static inline engine::GraphicsUtility* GraphicsUtility = nullptr;
    static inline engine::PerformanceOverlay* PerformanceOverlay = nullptr;
};

}  // namespace engine
