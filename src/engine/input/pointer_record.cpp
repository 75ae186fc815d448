/*
 * Ends a pointer's capture and formats its state; a released record keeps its last kind and
 * position.
 */
#include "engine/input/pointer_record.hpp"

#include <fmt/core.h>

namespace engine {

void PointerRecord::Release() {
    capturedElement = nullptr;
    active = false;
}

std::string PointerRecord::ToString() const {
    return fmt::format("pointer {}, kind {}, at ({}, {})", pointerId, static_cast<int>(kind), position.x,
                       position.y);
}

}  // namespace engine
