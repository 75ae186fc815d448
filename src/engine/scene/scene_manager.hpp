#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prelude.hpp"
#include "engine/scene/scene.hpp"
#include "framework/game/drawable_game_component.hpp"

namespace engine {

/// Updates and draws the current scene, and switches between scenes.
///
/// A scene is never replaced while its own code runs: a switch asked for then waits for a safe point of the
/// frame. Asked for from anywhere else, such as a click or a timer, `SwitchTo` acts at once, and the old
/// scene's UI and content go while the caller is still on the stack.
///
/// The manager shares the ownership of the registered, the current and the pending scene.
class SceneManager : public DrawableGameComponent {
public:
    explicit SceneManager(Game& game) : DrawableGameComponent(game) {}

    /// Keeps the scene under its key, without loading it. False when the key is taken.
    bool Register(std::shared_ptr<Scene> scene);
    std::shared_ptr<Scene> TryGet(std::string_view key) const;
    int GetCount() const { return static_cast<int>(scenes_.size()); }

    /// Null until the first switch.
    const std::shared_ptr<Scene>& GetCurrent() const { return current_; }

    /// True when the switch has happened, false when it is pending. The scene need not be registered.
    bool SwitchTo(std::shared_ptr<Scene> scene, bool unloadPrevious);
    /// Leaves the switch to the next update. A later request replaces an earlier one.
    void RequestSwitch(std::shared_ptr<Scene> scene, bool unloadPrevious);

    void Update(const GameTime& gameTime) override;
    void Draw(const GameTime& gameTime) override;
    /// Deactivates and unloads the current scene.
    void Dispose() override;

private:
    /// Says whether there was a switch to apply.
    bool ApplyPendingSwitches();
    void LeaveCurrent(bool unload);

    std::map<std::string, std::shared_ptr<Scene>, std::less<>> scenes_;
    std::shared_ptr<Scene> current_;
    std::shared_ptr<Scene> pending_;
    bool busy_ = false;
    bool pendingUnload_ = false;
    bool skipDraw_ = false;
};

}  // namespace engine
