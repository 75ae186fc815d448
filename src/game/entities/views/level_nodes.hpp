#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/name_family.hpp"
#include "engine/content/texture_region.hpp"
#include "game/core/level/level_format.hpp"
#include "game/prelude.hpp"

namespace engine {
class DisplayNode;
class SpriteNode;
}  // namespace engine

namespace game {

class LayerSet;

/// What the views of a level's objects have in common.
namespace LevelNodes {

/// The layers of the level being played. Throws `std::logic_error` between levels.
LayerSet& GetLayers();
bool IsNight();

/// Null, and so invisible, when no loaded atlas has it.
TextureRegionPtr GetRegion(std::string_view name);
/// The regions whose names are the format filled with 0, 1 and so on.
std::vector<TextureRegionPtr> GetFrames(std::string_view nameFormat, int count);
/// The regions of the family, from its first number to its last.
std::vector<TextureRegionPtr> GetFrames(const NameFamily& family);
/// The part of a template's image. Throws `ContentLoadError`.
TextureRegionPtr CutRegion(std::string_view image, const Rectangle& source);
/// Unloads the images that CutRegion has loaded and that nothing shows any more, so that the props and cars
/// of one level after another do not pile up in memory. Called before a level is loaded.
void ReleaseCutImages();

/// A sprite that brightens what is beneath it.
std::shared_ptr<SpriteNode> CreateGlow(std::string_view regionName);

/// Takes a node (may be null) out of the picture. Detaching alone would not do: the level's spatial index
/// cannot forget a node, so it must be hidden too.
void Retire(DisplayNode* node);

}  // namespace LevelNodes
}  // namespace game
