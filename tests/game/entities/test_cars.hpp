#pragma once

#include "game/core/level/object_template.hpp"

namespace game {

/// A plain box on wheels, 90 x 44 with its axles 28 from the centre.
inline ObjectTemplate BoxCar(int speed = 4) {
    return {.name = "box",
            .outline = {{-45, -22}, {45, -22}, {45, 22}, {-45, 22}},
            .sourceRect = {0, 0, 90, 44},
            .frontAxle = 28,
            .frontTrack = 44,
            .rearAxle = -28,
            .rearTrack = 44,
            .hitchOffset = -50,
            .speed = speed};
}

inline ObjectTemplate BoxTrailer() {
    ObjectTemplate trailer = BoxCar();
    trailer.name = "box_trailer";
    trailer.hitchOffset = 55;
    trailer.isTrailer = true;
    return trailer;
}

}  // namespace game
