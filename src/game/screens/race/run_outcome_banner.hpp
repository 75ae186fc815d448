#pragma once

#include <cstddef>
#include <memory>

#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
}  // namespace engine

namespace game {

/// The picture that zooms in when a race ends. It starts when it is made.
class RunOutcomeBanner : public UiElement {
public:
    /// Neither flag means that the player finished, but second.
    RunOutcomeBanner(bool won, bool lost);

    /// Raised once, about two seconds later.
    Event<> Finished;

private:
    void Celebrate();
    void Jolt(std::size_t step);
    void FinishAfterDelay();

    std::shared_ptr<ImageElement> image_;
};

}  // namespace game
