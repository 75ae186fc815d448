#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/image_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A point of the parent, and which part of an element is put there.
struct Placement {
    Vector2 point{};
    Anchor horizontal = Anchor::Near;
    Anchor vertical = Anchor::Near;

    void Apply(UiElement& element) const { element.SetPositionAnchored(point, horizontal, vertical); }
};

// Each is named for the part of the element that lands on the point.
inline Placement TopLeft(float x, float y) {
    return {{x, y}, Anchor::Near, Anchor::Near};
}
inline Placement TopCentre(float x, float y) {
    return {{x, y}, Anchor::Centre, Anchor::Near};
}
inline Placement TopRight(float x, float y) {
    return {{x, y}, Anchor::Far, Anchor::Near};
}
inline Placement MiddleLeft(float x, float y) {
    return {{x, y}, Anchor::Near, Anchor::Centre};
}
inline Placement Centred(float x, float y) {
    return {{x, y}, Anchor::Centre, Anchor::Centre};
}
inline Placement Centred(Vector2 point) {
    return Centred(point.x, point.y);
}
inline Placement MiddleRight(float x, float y) {
    return {{x, y}, Anchor::Far, Anchor::Centre};
}
inline Placement BottomLeft(float x, float y) {
    return {{x, y}, Anchor::Near, Anchor::Far};
}
inline Placement BottomCentre(float x, float y) {
    return {{x, y}, Anchor::Centre, Anchor::Far};
}
inline Placement BottomRight(float x, float y) {
    return {{x, y}, Anchor::Far, Anchor::Far};
}
inline Placement CentredIn(const UiElement& parent) {
    return Centred(parent.GetWidth() / 2, parent.GetHeight() / 2);
}

/// The size of the virtual screen.
Vector2 ScreenSize();

/// Places the child, adds it to the parent and returns it.
template <class T>
std::shared_ptr<T> AddAt(UiElement& parent, std::shared_ptr<T> child, Placement placement) {
    placement.Apply(*child);
    return parent.AddChild(std::move(child));
}

/// Adds a picture. The scale turns about its centre and leaves its size, so anchors see the unscaled picture.
std::shared_ptr<ImageElement> AddImage(UiElement& parent, std::string_view region, Placement placement,
                                       float scale = 1);

/// The bottom centre of a card, with the same margin below the element as beside it.
Placement CardFoot(const UiElement& card, const UiElement& element);

/// Adds a card's button at its CardFoot.
template <class T>
std::shared_ptr<T> AddAtFoot(UiElement& card, std::shared_ptr<T> button) {
    const Placement foot = CardFoot(card, *button);
    return AddAt(card, std::move(button), foot);
}

/// Lines siblings up side by side (or one below the other) and places the line as a whole.
void ArrangeRow(const std::vector<UiElementPtr>& elements, float gap, Placement placement);
void ArrangeColumn(const std::vector<UiElementPtr>& elements, float gap, Placement placement);
/// Fills rows of `columns` cells, each as large as the first element, and places the grid as a whole.
void ArrangeGrid(const std::vector<UiElementPtr>& elements, int columns, Vector2 gap, Placement placement);

}  // namespace game
