#pragma once

#include <memory>

#include "framework/math/rectangle.hpp"
#include "game/core/level/level_records.hpp"

namespace game {

class LayerSet;

/// The loaded level. Lists keep the order of the file.
class LevelData {
public:
    LevelData();
    ~LevelData();

    std::string name;
    std::string assetPath;  ///< the background image, without its extension
    Rectangle bounds{};
    int stageValue = 0;
    bool overlayEnabled = false;  ///< a night level

    std::vector<LevelObjectRecord> placements;
    std::vector<LevelTrigger> triggers;
    std::vector<LevelShape> shapes;
    std::vector<LevelCaption> captions;
    std::vector<LevelArea> areas;
    /// The placements that glow at night: the records themselves, so a change to one shows in both lists.
    std::vector<LevelObjectRecord*> overlayPlacements;

    /// The first of that name, or null.
    LevelObjectRecord* FindPlacement(std::string_view placementName);
    LevelShape* FindShape(std::string_view shapeName);
    LevelTrigger* FindTrigger(std::string_view triggerName);

    /// Removes the first trigger of each given name, then appends the given ones.
    void ReplaceTriggers(const std::vector<LevelTrigger>& replacements);

    /// The layers of the level being played; null between levels.
    LayerSet* GetLayers() const { return layers_.get(); }
    /// Disposes the previous set. Set null before the set's view goes away.
    void SetLayerSet(std::unique_ptr<LayerSet> layers);

    /// Empties the six lists and leaves the rest.
    void Clear();

private:
    std::unique_ptr<LayerSet> layers_;
};

}  // namespace game
