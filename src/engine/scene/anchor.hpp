#pragma once

namespace engine {

/// Which point of a box, along one axis, sits on a position.
enum class Anchor {
    Near = 0,  ///< left or top
    Centre = 1,
    Far = 2,  ///< right or bottom
};

/// How far from the near edge of a box of that extent the anchor lies.
constexpr float AnchorOffset(Anchor anchor, float extent) {
    switch (anchor) {
        case Anchor::Centre: return extent / 2;
        case Anchor::Far: return extent;
        default: return 0;
    }
}

}  // namespace engine
