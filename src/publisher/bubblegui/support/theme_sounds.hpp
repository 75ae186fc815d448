#pragma once

#include <string_view>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

class BubbleContext;

/// Plays the theme's sound "audio/<name>.wav" once through an audio node of the scene, when the theme has
/// the capability "audio". Silent otherwise, and when the sound cannot be started.
void PlayThemeSound(BubbleContext& context, std::string_view name);

}  // namespace bubblegui
