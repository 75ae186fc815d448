#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
}  // namespace engine

namespace game {

/// The picture that swells and bursts after a crash. It can be played again and again.
class LevelOverlayScreen : public UiElement {
public:
    LevelOverlayScreen();

    Event<LevelOverlayScreen&> Finished;

    void Play();
    /// Stops the animation without raising Finished.
    void DisposeContent() { playing_.Reset(); }
    /// The picture grows in from -1 to 0, and bursts from 0 to 1.
    void ApplyProgress(float progress);

private:
    std::shared_ptr<ImageElement> image_;
    Subscription playing_;
};

}  // namespace game
