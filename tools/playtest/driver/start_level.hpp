#pragma once

#include <functional>
#include <memory>

#include "game/core/level/level_data.hpp"
#include "game/level/career/level_scene.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "playtest/driver/driver.hpp"

namespace playtest {

/// Loads the saved game and everything else that the splash would, unless that has happened.
void SkipSplash();

/// Goes straight into a career level, from wherever the game is. `prepare` may change the loaded level, or
/// put another in its place, before the scene sees it.
LevelScene& StartLevel(Driver& driver, int level, const std::function<void(LevelData&)>& prepare = {});

/// Plays a level file from anywhere on the disk as that career level.
LevelScene& StartLevelFile(Driver& driver, const std::filesystem::path& file, int level);

/// Opens the gallery of every menu screen on its first page, with its panel closed and its list of pages
/// hidden, so that only the page shows.
std::shared_ptr<PagedScene> OpenGallery(Driver& driver);

}  // namespace playtest
