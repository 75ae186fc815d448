/*
 * Fills a LevelData owned by the caller with a small level, then lets a test add to it in short
 * calls. The constructor empties the level, adds one stage and the player's car, and lays down the
 * start rule, which later calls can extend. Objects go in through one private helper and outlines
 * through another, while rules and captions are appended directly. Only a reference to the level
 * is kept, so the level must outlive this object.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/level/level_data.hpp"

namespace game {

/// Builds a small level: open ground with the player's car at the origin, heading along +x, and one stage.
class TestYard {
public:
    static constexpr int kStageMoney = 1000;

    explicit TestYard(LevelData& level) : level_(level) {
        level.Clear();
        level.assetPath = "maps/storm_marina";
        level.bounds = {-950, -675, 1900, 1350};
        level.overlayEnabled = false;
        Stage();
        Car("player", "hatch_red", 0, 0);
        Rule({{"start"}}, {{"select_car", "player"}});
    }

    // The constructor has already called this once, so one more call makes a second stage.
    void Stage() { level_.captions.push_back({"Park in the marked bay", kStageMoney}); }
    LevelObjectRecord& Car(std::string name, std::string model, float x, float y, float degrees = 0) {
        return Place(
            {std::move(name), std::move(model), LevelObjectKind::Car, LevelLayer::Cars, x, y, degrees});
    }
    // The kind is both name and model, so two pickups of one kind share a name.
    LevelObjectRecord& Pickup(const std::string& kind, float x, float y = 0) {
        return Place({kind, kind, LevelObjectKind::Pickup, LevelLayer::Pickups, x, y});
    }
    // Takes no position; the caller sets one through the returned record.
    LevelObjectRecord& Marker(std::string name) {
        return Place({std::move(name), "target_124x72", LevelObjectKind::Decoration, LevelLayer::Bays});
    }

    /// Both lie across the car's way.
    void Wall(std::string name, float left) { Band(std::move(name), "solid", left, left + 40); }
    void Area(std::string name, float left, float right) { Band(std::move(name), "area", left, right); }
    void Shape(std::string name, std::string type, std::vector<Vector2> points) {
        level_.shapes.push_back({std::move(name), std::move(type), std::move(points)});
    }
    /// From `from` to `to`, with a point every 100 units or so and a car every two seconds.
    void Lane(const std::string& name, Vector2 from, Vector2 to, std::string category = "compact") {
        std::vector<Vector2> points;
        // Rounds down: 250 units give 2 steps, so 3 points 125 apart, both ends included.
        const int steps = static_cast<int>(Vector2::Distance(from, to) / 100);
        for (int i = 0; i <= steps; ++i) points.push_back(Vector2::Lerp(from, to, float(i) / float(steps)));
        Shape(name, "lane", std::move(points));
        level_.areas.push_back({name, std::move(category), 200});
    }

    LevelTrigger& Rule(std::vector<TriggerEntry> conditions, std::vector<TriggerEntry> actions) {
        // Numbered by the rules already there, so names stay distinct as long as none is removed.
        const std::string name = "rule" + std::to_string(level_.triggers.size());
        return level_.triggers.emplace_back(
            LevelTrigger{name, true, std::move(conditions), std::move(actions)});
    }
    // Relies on the constructor's start rule being the first in the list.
    void AtStart(TriggerEntry action) { level_.triggers.front().actions.push_back(std::move(action)); }
    /// Stopping anywhere between the two lines wins.
    void Bay(float left, float right) {
        Area("bay", left, right);
        Rule({{"car_stopped"}, {"car_in_area", "bay"}}, {{"advance_stage"}, {"finish"}});
    }

private:
    LevelObjectRecord& Place(LevelObjectRecord record) {
        return level_.placements.emplace_back(std::move(record));
    }
    // Runs from y -100 to 100, across the car's line at y 0; a wall at 300 covers x 300 to 340.
    void Band(std::string name, std::string type, float left, float right) {
        Shape(std::move(name), std::move(type), {{left, -100}, {right, -100}, {right, 100}, {left, 100}});
    }

    LevelData& level_;
};

}  // namespace game
