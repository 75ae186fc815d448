#pragma once

#include <string>

#include "base/event.hpp"
#include "base/time_span.hpp"
#include "engine/prelude.hpp"

namespace engine {

class SceneManager;

/// One state of the game, such as the menu or a level. The `SceneManager` updates and draws the current one.
///
/// A scene is loaded and activated when it becomes current and deactivated when it is replaced. It stays
/// loaded unless the switch asks to unload it.
class Scene {
public:
    explicit Scene(std::string key);
    virtual ~Scene() = default;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetKey() const { return key_; }
    SceneManager& GetManager() const { return *manager_; }

    bool IsLoaded() const { return loaded_; }
    /// Only the flag: no content is loaded or unloaded.
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// Loads the content unless it is loaded, and says whether it is now.
    bool EnsureLoaded();
    void Unload();
    void Activate();
    void Deactivate();

    void RunUpdate(const GameTime& gameTime) { Update(gameTime); }
    void RunDraw(const GameTime& gameTime) { Draw(gameTime); }

    /// Raised once the scene has become the active one.
    Event<Scene&> Activated;

protected:
    /// True when the content is loaded. A scene that answers false is asked again at its next activation.
    virtual bool LoadContent() { return false; }
    virtual void UnloadContent() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void Update(const GameTime& /*gameTime*/) {}
    /// Only what goes through a view of `GraphicsUtility` is seen: the screen is cleared after this.
    virtual void Draw(const GameTime& /*gameTime*/) {}

private:
    std::string key_;
    SceneManager* manager_;
    bool loaded_ = false;
    bool active_ = false;
};

}  // namespace engine
