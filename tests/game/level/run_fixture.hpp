/*
 * Steps a small yard level by hand, so that a test decides when the run's time moves. Construction
 * starts the game and loads the level's animations and templates before the yard is built on the
 * shared level data. A test then shapes the yard, calls Begin, and moves the run with Wait or with
 * DriveTo, which goes through Wait itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/random_source.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/run/incident_counter.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/services/named_entity_registry.hpp"
#include "support/game/game_fixture.hpp"
#include "test_yard.hpp"

namespace game {

/// A run of a small yard level, stepped by hand.
class RunTest : public support::GameFixture {
protected:
    RunTest() {
        Start();
        // The same seed for each test makes its random draws repeatable.
        RandomSource::Shared().Seed(1);
        Atlases::Load("level");
        EngineServices::AnimationLibrary->AddAll(XmlKeyFrameFactory::LoadFile("animations/level.xml"));
        GameManager::Instance->LoadObjectTemplates();
        GameManager::Instance->LoadSpriteTemplates();
        yard.emplace(GameManager::Instance->GetLevelData());
    }
    ~RunTest() override {
        // The run stops while the yard and the incident counter still exist, as members are
        // destroyed after this body. The debug flag is static and would carry over into the next
        // test.
        run.Stop();
        TrafficManager::DebugSensorFan = false;
    }

    // Stopping first lets a test call this again for a fresh run; the counter is attached anew
    // each time.
    void Begin() {
        run.Stop();
        run.Start(nullptr);
        run.Resume();
        incidents.Attach(run);
    }
    void Wait(int steps) {
        for (int i = 0; i < steps; ++i) {
            Step();
            run.Step({{}, kFixedStep});
        }
    }
    /// Drives until the car passes `x`, for five seconds at most, and lets it roll to a stand.
    void DriveTo(float x) {
        // The sign serves both directions: from 0 to -200 it is -1, so the throttle is -0.4 and
        // the distance left counts as 200.
        const float direction = x > GetX() ? 1 : -1;
        for (int i = 0; i < 300 && (x - GetX()) * direction > 0; ++i) {
            Car().SetThrottle(0.4f * direction);
            Wait(1);
        }
        Car().SetThrottle(0);
        Wait(90);
    }
    CarController& Car() { return *run.GetCurrentCar(); }
    float GetX() { return Car().GetTransform().GetPosition().x; }
    static EntityPtr Named(std::string_view name) { return NamedEntityRegistry::Instance->TryGet(name); }
    static PlayerStats& Stats() { return GameManager::Instance->GetPlayerStats(); }

    std::optional<TestYard> yard;
    LevelPlayState run;
    IncidentCounter incidents;
    Lifetime lifetime;
};

}  // namespace game
