#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/event.hpp"
#include "base/time_span.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/game/drawable_game_component.hpp"
#include "framework/prelude.hpp"

namespace framework {

class GamePlatform;
class GameWindow;
class GraphicsDevice;
class OverlayStack;

/// The game loop and the owner of the components. Every update is exactly one sixtieth of a second long.
/// It runs on the GamePlatform, which must exist first, so the window and the device are there from the
/// start. A subclass that overrides Dispose, or owns things its components use, calls Shutdown in its
/// destructor.
class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    virtual ~Game();

    /// The window gained or lost the focus. The game starts active and is not updated while inactive.
    Event<> Activated;
    Event<> Deactivated;
    /// The game is ending in good order; nothing has been disposed yet.
    Event<> Exiting;

    /// Constructs `T(game, args...)` at the end of the list. Once the game has started it is initialised at
    /// once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& component = *owned;
        Adopt(std::move(owned));
        return component;
    }
    const std::vector<std::unique_ptr<GameComponent>>& GetComponents() const { return components_; }

    GameWindow& GetWindow() const;
    GraphicsDevice& GetGraphicsDevice() const;
    OverlayStack& GetOverlays() const;
    /// Rooted at the bundle's folder "content".
    ContentManager& GetContent() { return content_; }
    bool IsActive() const { return active_; }

    /// Runs in real time until Exit is called or the window is closed, then closes the game.
    void Run();
    /// Asks the loop to end after this update.
    void Exit() { exitRequested_ = true; }
    bool IsExitRequested() const { return exitRequested_; }
    /// Skips the next draw.
    void SuppressDraw() { drawSuppressed_ = true; }

    // Stepping by hand, for tests and tools. Run is made of the same steps.

    /// Initialises the game unless that has been done. The steps call it.
    void Start();
    /// One update: input, the main thread's queue, the game, the overlays. While inactive, only the queue.
    void StepUpdate();
    /// Draws the game and the overlays but does not swap, so the frame can be read back. False if suppressed.
    bool StepDraw();
    /// What a change of focus does.
    void SetActive(bool active);
    /// Raises Exiting, then shuts down.
    void Close();
    /// Calls Dispose, once. The components are destroyed with the game.
    void Shutdown();

protected:
    /// Each of these does its work on the components; an override calls it.
    virtual void Initialize();
    virtual void Update(const GameTime& gameTime);
    virtual void Draw(const GameTime& gameTime);
    virtual void Dispose();
    /// Told of a failure in a call of the main thread's queue or in a handler of a change of focus. By
    /// default it goes on to whoever steps the game.
    virtual void OnStepFailure(const std::exception_ptr& failure) { std::rethrow_exception(failure); }

private:
    void Adopt(std::unique_ptr<GameComponent> component);
    void InitializeNewComponents();
    void PumpMainThread(TimeSpan elapsed);
    /// The handlers of a sound device that went away or came back run here.
    void CheckAudioConnection();
    /// True when the picture has to be drawn again.
    bool HandleWindowEvents();
    void ShowFrame();

    GamePlatform& platform_;
    ContentManager content_;
    std::vector<std::unique_ptr<GameComponent>> components_;
    std::vector<DrawableGameComponent*> drawables_;
    std::size_t initializedCount_ = 0;
    std::size_t disposedCount_ = 0;
    GameTime time_{};
    bool started_ = false;
    bool running_ = false;
    bool active_ = true;
    bool exitRequested_ = false;
    bool drawSuppressed_ = false;
    bool shutDown_ = false;
};

}  // namespace framework
