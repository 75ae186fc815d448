/*
 * Shifts a node's local rectangle by its position, then cuts each value towards zero: 10.9 becomes
 * 10, -2.5 becomes -2.
 */
#include "game/core/car_view_helpers.hpp"

namespace game {

Rectangle CarViewHelpers::GetBounds(const DisplayNode& node) {
    const RectangleF& local = node.GetLocalRectangle();
    return {static_cast<int>(local.left + node.GetX()), static_cast<int>(local.top + node.GetY()),
            static_cast<int>(local.GetWidth()), static_cast<int>(local.GetHeight())};
}

}  // namespace game
