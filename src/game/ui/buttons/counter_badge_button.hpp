#pragma once

#include <memory>

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
class Label;
}  // namespace engine

namespace game {

/// The driving display's action button, with a badge that says how many free uses are left.
class CounterBadgeButton final : public ImageButton {
public:
    CounterBadgeButton();

    /// Reads the count again.
    void Refresh();

private:
    std::shared_ptr<ImageElement> badge_;
    std::shared_ptr<Label> count_;
};

}  // namespace game
