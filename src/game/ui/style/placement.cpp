/*
 * Turns a Placement into positions, for single elements and for rows, columns and grids placed as
 * one block. The Arrange functions measure the block, find its corner with CornerOf, then step
 * through the elements. They only move them; adding them to a parent is left to the caller.
 */
#include "game/ui/style/placement.hpp"

#include <algorithm>

#include "engine/core/screen_metrics.hpp"

namespace game {
namespace {

/// The top-left corner of a block of that size.
Vector2 CornerOf(Vector2 size, Placement placement) {
    // A block 100 wide centred on x = 200 starts at 150.
    return placement.point -
           Vector2(AnchorOffset(placement.horizontal, size.x), AnchorOffset(placement.vertical, size.y));
}

}  // namespace

Vector2 ScreenSize() {
    return {static_cast<float>(ScreenMetrics::VirtualWidth),
            static_cast<float>(ScreenMetrics::VirtualHeight)};
}

std::shared_ptr<ImageElement> AddImage(UiElement& parent, std::string_view region, Placement placement,
                                       float scale) {
    auto image = AddAt(parent, std::make_shared<ImageElement>(region), placement);
    image->SetScale(scale);
    return image;
}

Placement CardFoot(const UiElement& card, const UiElement& element) {
    // A card of 300 x 400 and a button 240 wide leave 30 on either side, so the button's foot is
    // at y = 370.
    return BottomCentre(card.GetWidth() / 2, card.GetHeight() - (card.GetWidth() - element.GetWidth()) / 2);
}

void ArrangeRow(const std::vector<UiElementPtr>& elements, float gap, Placement placement) {
    // Starting at -gap cancels the gap counted after the last element: three of width 100 with a
    // gap of 10 make 320.
    float width = -gap;
    for (const auto& element : elements) width += element->GetWidth() + gap;
    float x = CornerOf({width, 0}, placement).x;
    for (const auto& element : elements) {
        // Across the row each element is anchored by itself, so elements of different heights
        // still line up.
        element->SetPositionAnchored(x, placement.point.y, Anchor::Near, placement.vertical);
        x += element->GetWidth() + gap;
    }
}

void ArrangeColumn(const std::vector<UiElementPtr>& elements, float gap, Placement placement) {
    float height = -gap;
    for (const auto& element : elements) height += element->GetHeight() + gap;
    float y = CornerOf({0, height}, placement).y;
    for (const auto& element : elements) {
        element->SetPositionAnchored(placement.point.x, y, placement.horizontal, Anchor::Near);
        y += element->GetHeight() + gap;
    }
}

void ArrangeGrid(const std::vector<UiElementPtr>& elements, int columns, Vector2 gap, Placement placement) {
    const int count = static_cast<int>(elements.size());
    // front() needs an element, and the row count below divides by columns.
    if (count == 0 || columns < 1) return;
    const Vector2 pitch = elements.front()->GetSize() + gap;
    const auto offset = [pitch](int column, int row) {
        return Vector2(pitch.x * static_cast<float>(column), pitch.y * static_cast<float>(row));
    };
    // Rows round up: 7 elements in 3 columns take (7 + 2) / 3 = 3. With fewer elements than
    // columns the block is only as wide as the elements, so it still centres.
    const Vector2 corner =
        CornerOf(offset(std::min(count, columns), (count + columns - 1) / columns) - gap, placement);
    int index = 0;
    for (const auto& element : elements) {
        element->SetPosition(corner + offset(index % columns, index / columns));
        ++index;
    }
}

}  // namespace game
