#pragma once

#include <memory>

#include "base/time_span.hpp"
#include "engine/scene/scene.hpp"
#include "game/prelude.hpp"

namespace engine {
class ElementGroup;
class ImageElement;
}  // namespace engine

namespace game {

/// The two splash pictures. Between them it loads what the whole game needs; after them it sees to the
/// terms and opens the menu.
class StartScene final : public Scene {
public:
    static constexpr const char* kKey = "StartScene";

    StartScene() : Scene(kKey) {}

    /// Loads the shared art, the templates, the saved game, the texts and the sounds. Once for each game.
    static void Boot();

protected:
    bool LoadContent() override;
    void UnloadContent() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Update(const GameTime& gameTime) override;

private:
    void ShowSplash(const char* region);
    void ContinueToMenu();

    std::shared_ptr<ElementGroup> root_;
    std::shared_ptr<ImageElement> splash_;
    TimeSpan splashAge_;
    bool booted_ = false;
};

}  // namespace game
