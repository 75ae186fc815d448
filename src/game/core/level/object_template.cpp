/*
 * Builds a one-line description of a template, with the kind first and the size of its cut, width
 * before height, at the end.
 */
#include "game/core/level/object_template.hpp"

#include <fmt/format.h>

namespace game {

std::string ObjectTemplate::ToString() const {
    using level_format::NameOf;
    return fmt::format("{} {} ({}, {} engine, {}, {}) {}x{}",
                       NameOf(isTrailer ? LevelObjectKind::Trailer : LevelObjectKind::Car), name, modelName,
                       note, NameOf(optionA), NameOf(optionB), sourceRect.width, sourceRect.height);
}

}  // namespace game
