#pragma once

#include <string_view>

#include "engine/content/texture_region.hpp"
#include "engine/prelude.hpp"
#include "framework/math/color.hpp"

namespace engine {

/// Where a button's picture sits when the button is larger than it.
enum class ContentAlignment { Near = 0, Centre = 1, Far = 2 };

/// The tint of a pressed picture, and of disabled pictures and texts.
inline constexpr Color kControlGrey = Color::Gray;

/// Puts a caption or a mark above its control's picture but below the control's children.
inline constexpr float kControlOverlayDepth = 0.01f;

/// The atlas region of that name. Null for an empty name and, with a line in the log, for an unknown one.
TextureRegionPtr FindRegion(std::string_view name);

}  // namespace engine
