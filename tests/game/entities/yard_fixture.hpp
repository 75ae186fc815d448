#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/scene_view.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/physics/physics_world_component.hpp"
#include "support/engine/engine_fixture.hpp"

namespace game {

/// An empty level with the game's real templates, pictures and sounds, but none of its rules.
class YardTest : public testing::Test {
protected:
    explicit YardTest(Point screenSize = {1024, 576});
    ~YardTest() override;

    /// Frames, each with one physics step.
    void Step(int frames = 1);
    virtual void BeforeStep() {}
    Image Draw(Color ground = Color::Gray);

    const ObjectTemplate& Template(std::string_view name);
    CarController& AddCar(const std::string& name, std::string_view templateName, Vector2 position = {},
                          float degrees = 0);
    /// Controlled, with its engine on.
    CarController& AddPlayer(std::string_view templateName = "hatch_red", Vector2 position = {});

    support::HeadlessPlatform platform;
    support::EngineGame game;
    GameManager manager{game};
    PhysicsWorldComponent& physics = game.AddComponent<PhysicsWorldComponent>();
    SceneView view{"Yard", game.GetGraphicsDevice()};
    GameTime clock;
    StepEvent stepped;
};

}  // namespace game
