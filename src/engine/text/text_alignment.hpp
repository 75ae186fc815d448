#pragma once

namespace engine {

/// Where text sits inside its box, along one axis.
enum class TextAlignment {
    Near = 0,  ///< left or top
    Centre = 1,
    Far = 2,  ///< right or bottom
};

}  // namespace engine
