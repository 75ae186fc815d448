#pragma once

#include <functional>

#include "base/random_source.hpp"
#include "publisher/bubblegui/gl/drawn_area.hpp"
#include "publisher/bubblegui/gl/shader_program_manager.hpp"
#include "publisher/bubblegui/gl/texture_manager.hpp"
#include "publisher/bubblegui/theme/theme_manager.hpp"

namespace bubblegui {

/// What the sprites, emitters and sounds of one GUI share. Its owner makes it before, and destroys it after,
/// every node, sprite and texture made from it, with the game's GL context current.
struct GuiResources {
    ThemeManager themes;
    TextureManager textures;
    ShaderProgramManager programs;
    /// Where the sprites report what they draw; the view's, or none.
    DrawnArea* drawnArea = nullptr;
    /// For the particles' scattering.
    RandomSource* random = &RandomSource::Shared();
    /// The game's sound switch; no switch means sound is on.
    std::function<bool()> isSoundOn;

    bool IsSoundOn() const { return !isSoundOn || isSoundOn(); }
};

}  // namespace bubblegui
