/*
 * Looks up and edits the records of the loaded level. The lookups scan a list from the front and
 * return pointers into it, which are good only until that list grows, shrinks or is cleared.
 */
#include "game/core/level/level_data.hpp"

#include <algorithm>

#include "game/core/level/layer_set.hpp"

namespace game {
namespace {

template <class Record>
Record* FindByName(std::vector<Record>& records, std::string_view name) {
    const auto found = std::ranges::find(records, name, &Record::name);
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

// Text that matches no kind, including empty text, gives Unknown instead of an error.
LevelObjectKind LevelObjectKinds::Parse(std::string_view text) {
    return level_format::FromName<LevelObjectKind>(level_format::kObjectKindNames, text)
        .value_or(LevelObjectKind::Unknown);
}

// Defined here because the header only declares LayerSet, and destroying the unique_ptr needs the
// full type.
LevelData::LevelData() = default;
LevelData::~LevelData() = default;

LevelObjectRecord* LevelData::FindPlacement(std::string_view placementName) {
    return FindByName(placements, placementName);
}

LevelShape* LevelData::FindShape(std::string_view shapeName) {
    return FindByName(shapes, shapeName);
}

LevelTrigger* LevelData::FindTrigger(std::string_view triggerName) {
    return FindByName(triggers, triggerName);
}

// Replacing "a" in the list a, b gives b, a. A replacement without an old namesake is still
// appended.
void LevelData::ReplaceTriggers(const std::vector<LevelTrigger>& replacements) {
    for (const LevelTrigger& replacement : replacements) {
        if (const LevelTrigger* old = FindTrigger(replacement.name))
            triggers.erase(triggers.begin() + (old - triggers.data()));
    }
    triggers.insert(triggers.end(), replacements.begin(), replacements.end());
}

void LevelData::SetLayerSet(std::unique_ptr<LayerSet> layers) {
    layers_ = std::move(layers);
}

void LevelData::Clear() {
    placements.clear();
    triggers.clear();
    shapes.clear();
    captions.clear();
    areas.clear();
    // These point into `placements`, so both lists have to be emptied together.
    overlayPlacements.clear();
}

}  // namespace game
