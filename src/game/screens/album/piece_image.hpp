#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
struct PointerRecord;
}  // namespace engine

namespace game {

class Prize;

/// A prize of an opened box: face down under an overlay at first, and then something to drag.
class PieceImage final : public ImageButton {
public:
    /// Covered and face up, it is as large as fits a square of that side.
    PieceImage(const Prize& prize, float side, std::string name);

    bool IsCovered() const;
    /// Lets the overlay burst, and calls back when it has.
    void Reveal(std::function<void()> revealed);
    void HideOverlay();

    void SetDraggable(bool draggable) { draggable_ = draggable; }
    /// Whether the last press moved it.
    bool WasDragged() const { return dragged_; }
    void ForgetDrag() { dragged_ = false; }
    /// Flies to a place while growing or shrinking to a width.
    void FlyTo(Vector2 centre, float width, std::function<void()> landed = {});

    void OnPointer(PointerRecord& record) override;

private:
    std::shared_ptr<ImageElement> face_;
    std::shared_ptr<ImageElement> overlay_;
    Vector2 pressPoint_{};
    Vector2 pressCentre_{};
    bool revealing_ = false;
    bool draggable_ = false;
    bool dragged_ = false;
};

}  // namespace game
