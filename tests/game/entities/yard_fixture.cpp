/*
 * Builds an empty level on a headless platform, runs it frame by frame and takes it down again.
 * The constructor sets shared state, loads atlases, animations and templates, and gives the level
 * a layer set on the view; the destructor undoes the level's setup and checks for leftovers. In
 * between, tests add cars from named templates and call Step, which runs a game frame, the
 * BeforeStep hook, the physics and the stepped event in that order.
 */
#include "yard_fixture.hpp"

#include "base/frame_disposal.hpp"
#include "base/random_source.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/named_entity_registry.hpp"

namespace game {

YardTest::YardTest(Point screenSize) : platform(screenSize) {
    // The shared source outlives a test, so it is seeded here to make the outcome independent of
    // the tests run before.
    RandomSource::Shared().Seed(1);
    DisplayMetrics::ScreenWidth = screenSize.x;
    DisplayMetrics::ScreenHeight = screenSize.y;
    DisplayMetrics::UiScale = DisplayMetrics::ViewScale = 1;
    game.AddComponent<FrameTickService>();
    game.AddComponent<NamedEntityRegistry>();
    for (const char* atlas : {"level", "controls", "hud"}) {
        EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(atlas));
    }
    EngineServices::AnimationLibrary->AddAll(XmlKeyFrameFactory::LoadFile("animations/level.xml"));
    manager.LoadObjectTemplates();
    manager.SetLevelPath("levels/yard.json");

    // A static switch, set before the layer set is made and reset in the destructor.
    LayerSet::EnableOrderedMode();
    manager.GetLevelData().SetLayerSet(std::make_unique<LayerSet>(view));
    manager.GetLevelData().GetLayers()->Commit();
    EngineServices::GraphicsUtility->AddView(&view);
}

YardTest::~YardTest() {
    EngineServices::GraphicsUtility->RemoveView(&view);
    manager.GetLevelData().SetLayerSet(nullptr);
    // Disposal and flush come before the counts below, so a handler or body that is still there
    // was left behind by the test.
    EngineServices::DisposableTracker->DisposeAll();
    FrameDisposal::Flush();
    LayerSet::ResetMode();
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), 0u);
    EXPECT_EQ(stepped.GetHandlerCount(), 0u);
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetBodyCount(), 0);
}

void YardTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        game.Step();
        // The hook sees the contacts of the previous physics step and can still steer the coming
        // one.
        BeforeStep();
        clock = {clock.total + kFixedStep, kFixedStep};
        physics.Update(clock);
        stepped.Raise(clock);
    }
}

Image YardTest::Draw(Color ground) {
    game.GetGraphicsDevice().Clear(ground);
    view.Draw();
    return platform.Capture();
}

const ObjectTemplate& YardTest::Template(std::string_view name) {
    const ObjectTemplate* found = manager.GetObjectTemplates().TryGet(name);
    // An unknown name fails here with the name in the message, rather than later through a null
    // pointer.
    if (!found) throw std::runtime_error("no template " + std::string(name));
    return *found;
}

CarController& YardTest::AddCar(const std::string& name, std::string_view templateName, Vector2 position,
                                float degrees) {
    const ObjectTemplate& definition = Template(templateName);
    const LevelObjectRecord record{
        .name = name,
        .templateName = definition.name,
        .kind = definition.isTrailer ? LevelObjectKind::Trailer : LevelObjectKind::Car,
        .x = position.x,
        .y = position.y,
        .rotation = degrees};
    // The clock is read at each call, not once when the car is made.
    return *EntityFactory::CreateCar(definition, &record, 0, [this] {
                return clock.total;
            })->Get<CarController>();
}

CarController& YardTest::AddPlayer(std::string_view templateName, Vector2 position) {
    CarController& car = AddCar("player", templateName, position);
    car.SetControlled(true);
    car.SetEngineOn(true);
    return car;
}

}  // namespace game
