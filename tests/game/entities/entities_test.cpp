/*
 * Builds cars, trailers, traffic lights, pickups and decorations in a test yard, advances the
 * simulation by fixed steps and checks the resulting state, sounds, pixels and counts. Both suite
 * names are aliases of one fixture, so the tests share the same helpers and differ only in how
 * they are reported. A test sets up entities through the fixture or the factory, steps, then reads
 * the result from components or from a drawn picture. Elapsed time is counted in steps, so a
 * change to a duration in the game shows up here as a shifted step count.
 */
#include <box2d/b2_contact.h>

#include <algorithm>

#include "base/random_source.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/nine_patch_sprite.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/entities/bodies/box_or_circle_body_component.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/bodies/stop_line_body_component.hpp"
#include "game/entities/traffic/traffic_light_component.hpp"
#include "game/entities/traffic/traffic_light_view.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_emitter.hpp"
#include "game/entities/vehicle/car_sounds.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/entities/vehicle/vehicle_models.hpp"
#include "game/entities/views/entity_view.hpp"
#include "game/entities/views/marker_component.hpp"
#include "game/entities/views/sprite_component.hpp"
#include "game/physics/body_owner.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/named_entity_registry.hpp"
#include "test_cars.hpp"
#include "yard_fixture.hpp"

namespace game {
namespace {

using Entities = YardTest;
using Cars = YardTest;

TEST_F(Cars, EveryTemplateOfTheGameDrivesStraight) {
    // The list comes from the loaded templates, so a newly added car is tested without editing
    // this loop. Trailers are left out because the test needs a vehicle that drives itself.
    for (const ObjectTemplate* definition :
         manager.GetObjectTemplates().Query([](auto& t) { return !t.isTrailer; }).ToVector()) {
        // The transform and the record are declared before the car, so they are destroyed after it
        // and the references handed to the constructor stay valid for its whole life.
        TransformComponent transform;
        const LevelObjectRecord origin;
        Vehicle car(physics.GetWorld(), transform, *definition, &origin);
        car.SetThrottle(1);
        // The car belongs to no entity or controller here, so physics is advanced directly. Within
        // 120 steps it has to settle within 0.01 of its full speed ratio and must not have turned.
        for (int i = 0; i < 120; ++i) physics.Update({{}, kFixedStep});
        EXPECT_NEAR(car.GetSpeedRatio(), 1, 0.01) << definition->name;
        EXPECT_NEAR(car.GetRotation(), 0, 0.01) << definition->name;
    }
}

TEST_F(Cars, TheEngineStartsRisesWithSpeedAndRestsInAPause) {
    CarController& car = AddPlayer();
    const std::string& loop = car.GetSounds().GetEngineLoopSound();
    EXPECT_EQ(AudioManager::Instance->GetState(car.GetSounds().GetStarterSound()), SoundState::Playing);
    // A second car appearing must neither cut off the player's starter nor bring the player's
    // engine loop in early.
    AddCar("twin", "hatch_blue", {0, 200});
    EXPECT_EQ(AudioManager::Instance->GetState(car.GetSounds().GetStarterSound()), SoundState::Playing);
    EXPECT_FALSE(car.GetSounds().IsEngineLoopPlaying());

    // Long enough for the starter to end and the loop to settle at its idle pitch, the low point
    // from which the rise under throttle is measured.
    Step(400);
    const float idle = AudioManager::Instance->GetPitch(loop);
    EXPECT_LT(idle, -0.3f);
    car.SetThrottle(0.3f);
    Step(30);
    // From below -0.3 the pitch has to climb by more than 0.68 in 30 steps to land within 0.01 of
    // 0.4.
    EXPECT_NEAR(AudioManager::Instance->GetPitch(loop), 0.4f, 0.01);

    car.Pause();
    EXPECT_EQ(AudioManager::Instance->GetState(loop), SoundState::Stopped);
    car.Resume();
    EXPECT_EQ(AudioManager::Instance->GetState(loop), SoundState::Playing);
    // Disposing the entity has to silence the loop as well; otherwise the audio manager would go
    // on playing it for a car that is gone.
    car.GetEntity()->Dispose();
    EXPECT_EQ(AudioManager::Instance->GetState(loop), SoundState::Stopped);
    // With zero in the last two arguments the pitch comes back as it was passed in. A NaN from a
    // division by zero would fail here, since NaN equals nothing.
    EXPECT_EQ(CarSounds::NextEnginePitch(-0.5f, 0, 0), -0.5f) << "a car without a top speed";
}

TEST_F(Cars, EveryKindOfEngineHasItsStarterAndItsLoop) {
    // The baker checks a numbered family member by member, but not one named by the kind of engine.
    for (int value = 0; const char* name = SoundNames::GetVariantName(SoundVariant{value}); ++value) {
        // The variant is looked up from its name, the same way a template would select it, instead
        // of reusing the loop value. This covers the name mapping along with the two sounds.
        const SoundVariant variant = CarSounds::EngineKindFromName(name);
        EXPECT_NO_THROW(AudioManager::Instance->Load(SoundNames::GetFirstName(variant))) << name;
        EXPECT_NO_THROW(AudioManager::Instance->Load(SoundNames::GetSecondName(variant))) << name;
    }
}

TEST_F(Cars, ATrailerMirrorsItsTractorUntilItIsDropped) {
    CarController& car = AddPlayer("suv_green");
    AddCar("waiting", "caravan_white", {-300, 300}, 30);
    // The argument matches a car already standing in the yard, so that one is hitched and keeps
    // its own angle of 30 degrees instead of taking the tractor's.
    car.AttachTrailer("waiting");
    CarController& trailer = *car.GetTrailerController();
    EXPECT_NEAR(trailer.GetTransform().GetRotationDegrees(), 30, 0.01);
    EXPECT_TRUE(trailer.IsControlled());

    car.SetThrottle(-0.5f);
    Step(5);
    EXPECT_EQ(trailer.GetView().GetRearLampColor(), CarView::kReversingColor);
    EXPECT_EQ(trailer.GetView().GetRearLampOpacity(), 1);

    car.StartSignal();
    car.StopSignal();
    car.SetThrottle(0.5f);
    // The signal counts as recent for about 180 steps after it stops: 179 steps in it still does,
    // and at 181 it no longer does. The trailer reports this although only the tractor was
    // signalled.
    Step(179);
    EXPECT_TRUE(trailer.IsSignalRecent());
    Step(2);
    EXPECT_FALSE(trailer.IsSignalRecent());

    // No car of this name was placed in the yard, so a new trailer is made. The earlier one is
    // dropped and hidden, yet its controller is still read through the reference taken above, so
    // it has to outlive the swap.
    car.AttachTrailer("boat_blue");
    EXPECT_FALSE(trailer.IsVisible());
    // A single joint proves that the old hitch was removed and not merely joined by a second one.
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetJointCount(), 1);
    car.SetControlled(false);
    EXPECT_FALSE(car.GetTrailerController()->IsControlled());
    // A name that fits neither a placed car nor a template is an error, not a silent no-op.
    EXPECT_THROW(car.AttachTrailer("nothing"), std::runtime_error);
}

TEST_F(Cars, TheRearLampsTakeTheirOwnColourAndOpacityOverTheFrontOnes) {
    CarView& view = AddPlayer().GetView();
    view.SetLightsVisible(false);
    // Setting a lamp colour also switches hidden lights back on.
    view.SetLampColor(Color::Red);
    EXPECT_TRUE(view.AreLightsVisible());
    view.SetLightOpacity(0.5f);
    // The rear values go in after the front ones, because a front colour also overwrites the rear,
    // as the orange at the end shows. Callers that want different colours must keep this order.
    view.SetRearLampColor(Color::White);
    view.SetRearLampOpacity(1);
    EXPECT_EQ(view.GetLampColor(), Color::Red);
    EXPECT_EQ(view.GetLampOpacity(), 0.5f);
    EXPECT_EQ(view.GetRearLampColor(), Color::White);
    EXPECT_EQ(view.GetRearLampOpacity(), 1);
    view.SetLampColor(Color::Orange);
    EXPECT_EQ(view.GetRearLampColor(), Color::Orange);
}

TEST_F(Cars, AHitLastsASecondAndAnAlarmEndsByItself) {
    CarController& car = AddCar("parked", "saloon_blue");
    // The flash is optional but the hit is not: either way it is still on after 55 steps and over
    // after 65, while the overlay has gone before the hit ends.
    for (const bool flash : {true, false}) {
        car.SetHit(flash);
        EXPECT_EQ(car.GetView().IsOverlayVisible(), flash);
        Step(55);
        EXPECT_TRUE(car.IsHit());
        EXPECT_FALSE(car.GetView().IsOverlayVisible());
        Step(10);
        EXPECT_FALSE(car.IsHit());
    }
    car.LightsOn();
    Step(10);
    EXPECT_TRUE(car.GetView().AreLightsVisible());
    // Nothing switches the lights off here; they time out on their own, and both the controller
    // and the view must agree on it.
    Step(600);
    EXPECT_FALSE(car.AreLightsOn());
    EXPECT_FALSE(car.GetView().AreLightsVisible());
}

TEST_F(Cars, ExhaustListensToTheFrameOnlyWhilePuffing) {
    CarEmitter& emitter = *AddCar("idle", "hatch_red").GetEntity()->Get<CarEmitter>();
    // Switching off leaves puffs in the air, so the emitter must stay subscribed until they fade.
    // Switching on again during that time must not subscribe twice, hence exactly one handler in
    // all four passes.
    for (const bool emitting : {true, false, true, false}) {
        emitter.SetEmitting(emitting);
        Step(4);
        EXPECT_GT(emitter.CountPuffs(), 0);
        EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), 1u);
    }
    // Four steps after the last switch-off puffs remained; ten more let them fade, and the handler
    // goes with them.
    Step(10);
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), 0u);
}

TEST_F(Cars, ExhaustWithoutAnchorsOnlyCountsTime) {
    // This is a copy, so erasing the anchors leaves the shared template intact for other users.
    ObjectTemplate plain = Template("hatch_red");
    for (const std::string_view name : level_format::kExhaustAnchors)
        plain.attachPoints.erase(std::string(name));
    const EntityPtr entity = Entity::Create();
    CarView& view = CarView::Add(*entity, plain);
    CarEmitter& emitter = CarEmitter::Add(*entity, plain, view);
    emitter.SetEmitting(true);
    Step();
    EXPECT_GT(emitter.GetEmitTimer(), 0);
    EXPECT_EQ(emitter.CountPuffs(), 0);
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), 1u);
    emitter.SetEmitting(false);
    // One step is enough to unsubscribe here, as there are no puffs to wait for.
    Step();
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), 0u);
    entity->Dispose();
}

TEST_F(Cars, AGhostHasNoBodyAndADestroyedCarLeavesThePicture) {
    const EntityPtr ghost = EntityFactory::CreateGhostCar(Template("car1"), "Rita");
    // Throttle on a ghost has to be harmless, since there is no body to push.
    ghost->Get<CarController>()->SetThrottle(1);
    ghost->Get<TransformComponent>()->SetPosition(100, 0);
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetBodyCount(), 0);
    // The picture is 1024 by 576 with the world origin at its centre, so a ghost at x 100 covers
    // pixel 512 + 100 = 612 in row 288. Gray is the empty background.
    EXPECT_NE(Draw().At(612, 288), Color::Gray);
    ghost->Dispose();
    EXPECT_EQ(Draw().At(612, 288), Color::Gray);

    // Length is not measured in bytes: this name has 12 characters but 23 bytes in UTF-8 and stays
    // whole, while the next, with 17 of both, is cut.
    EXPECT_EQ(CarView::ShortenLabel("Жанна Орлова"), "Жанна Орлова");
    EXPECT_EQ(CarView::ShortenLabel("Bartholomew Brake"), "Bartholomew...");
}

TEST_F(Cars, AGhostsNameStaysUprightAboveTheCar) {
    const ObjectTemplate& definition = Template("car1");
    const EntityPtr ghost = EntityFactory::CreateGhostCar(definition, "Learner Bot");
    ghost->Get<TransformComponent>()->SetRotationDegrees(60);
    DisplayNode& body = *ghost->Get<CarView>()->GetRoot().FindChild("Body");
    const auto* label = dynamic_cast<TextNode*>(body.FindChild("Label"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->GetChildren().empty());
    EXPECT_EQ(label->GetText(), "Learner Bot");
    // The label hangs half the sprite's width from the body's centre, and negative y is up.
    EXPECT_EQ(label->GetPosition(), Vector2(0, -(definition.sourceRect.width / 2)));
    EXPECT_EQ(label->GetDepth(), 102);
    // The label is a child of the turned body, so it inherits the 60 degrees; the step is what
    // lets the view cancel them.
    Step();
    EXPECT_EQ(label->GetWorldRotation(), 0);
    EXPECT_NE(body.GetWorldRotation(), 0);

    ghost->Get<CarView>()->SetLabel("Rita");
    // The label is looked up again because the earlier pointer would dangle if SetLabel replaced
    // the node instead of editing it.
    EXPECT_EQ(dynamic_cast<TextNode*>(body.FindChild("Label"))->GetText(), "Rita");
}

TEST_F(Cars, EveryPartOfACarAtNightHasItsOwnName) {
    // Set before the player is added, so that the car is built under night conditions.
    manager.GetLevelData().overlayEnabled = true;
    CarController& car = AddPlayer();
    const DisplayNode& root = car.GetView().GetRoot();
    const DisplayNode& body = *root.FindChild("Body");
    const DisplayNode& lights = *root.FindChild("Lights");
    for (const char* name : {"Overlay", "Shadow", "FrontWheel0", "FrontWheel1"})
        EXPECT_TRUE(body.FindChild(name)) << name;
    const DisplayNode& overlay = *body.FindChild("Overlay");
    for (const char* name : {"Overlay0", "Overlay1"}) EXPECT_TRUE(overlay.FindChild(name)) << name;
    for (const char* name :
         {"Beam0", "Beam1", "Glow0", "Glow1", "RearGlow0", "RearGlow1", "RearFlare0", "RearFlare1"}) {
        EXPECT_TRUE(lights.FindChild(name)) << name;
    }
    EXPECT_EQ(body.FindChild("FrontWheel0")->GetDepth(), -1);
    EXPECT_EQ(body.FindChild("Shadow")->GetDepth(), -2);
}

TEST_F(Cars, ASaloonDrawsItsHornBeforeItsLightSwitchClick) {
    ObjectTemplate saloon = BoxCar();
    saloon.modelName = std::string(vehicle_models::kSaloon);
    int disagreeing = 0;
    // Each seed's first two draws are recorded, then the source is reseeded so that the
    // constructor consumes the same two. For draws of true and false, the saloon must get the
    // first horn and the second alarm.
    for (int seed = 1; seed <= 16; ++seed) {
        RandomSource::Shared().Seed(seed);
        const bool first = RandomSource::Shared().NextBool();
        const bool second = RandomSource::Shared().NextBool();
        disagreeing += first != second;
        RandomSource::Shared().Seed(seed);
        CarSounds sounds(saloon);
        EXPECT_EQ(sounds.GetHornSound(), first ? SoundNames::kHornCar1 : SoundNames::kHornCar2) << seed;
        EXPECT_EQ(sounds.GetLightSwitchSound(), second ? SoundNames::kAlarm1 : SoundNames::kAlarm2) << seed;
        RandomSource::Shared().Seed(seed);
        // A box has no horn and must not spend a draw on one, so its light switch click takes the
        // first draw, not the second. Reusing the object also proves that the old horn is cleared.
        sounds.SetUpSounds(BoxCar());
        EXPECT_EQ(sounds.GetHornSound(), "") << "a plain box has no horn";
        EXPECT_EQ(sounds.GetLightSwitchSound(), first ? SoundNames::kAlarm1 : SoundNames::kAlarm2) << seed;
    }
    // Seeds whose two draws are equal cannot reveal a swapped order, so at least one must differ
    // for the test to mean anything.
    EXPECT_GT(disagreeing, 0);
}

TEST_F(Cars, TheHitFlagCanBeSetWithoutAFlashOrAnEnd) {
    CarController& car = AddPlayer();
    car.SetHitFlag(true);
    EXPECT_TRUE(car.IsHit());
    // A hit set through SetHit would be over by now, since that one ends within 65 steps. The bare
    // flag stays until it is cleared.
    Step(90);
    EXPECT_TRUE(car.IsHit());
    EXPECT_EQ(car.GetView().GetFade(), 1);
    car.SetHitFlag(false);
    EXPECT_FALSE(car.IsHit());
}

TEST_F(Entities, EveryComponentHoldsTheKeyOfItsClass) {
    CarController& car = AddPlayer();
    const EntityPtr entity = car.GetEntity();
    const EntityPtr light =
        EntityFactory::CreateTrafficLight({"light", "light_red", {{0, 0}, {0, 80}}}, stepped, false);
    const EntityPtr bay = EntityFactory::CreateShapeObject({"bay", "area", {{0, 0}, {40, 0}, {40, 40}}});
    const EntityComponent* const components[] = {entity->Get<TransformComponent>(),
                                                 entity->Get<Vehicle>(),
                                                 entity->Get<CarView>(),
                                                 entity->Get<CarEmitter>(),
                                                 &car,
                                                 light->Get<TrafficLightComponent>(),
                                                 light->Get<TrafficLightView>(),
                                                 light->Get<StopLineBodyComponent>(),
                                                 bay->Get<PolygonBodyComponent>()};
    // Matched by index with the array above, so both must be edited together. The car controller
    // is filed under the marker's key, and both shape bodies under their common base's key.
    const ComponentKey* const keys[] = {&TransformComponent::Key,
                                        &Vehicle::Key,
                                        &CarView::Key,
                                        &CarEmitter::Key,
                                        &MarkerComponent::Key,
                                        &TrafficLightComponent::Key,
                                        &TrafficLightView::Key,
                                        &ShapeBodyComponent::Key,
                                        &ShapeBodyComponent::Key};
    for (size_t i = 0; i < std::size(components); ++i) {
        ASSERT_TRUE(components[i]) << i;
        EXPECT_EQ(&components[i]->GetComponentKey(), keys[i]) << i;
    }
    // Only the two pairs share a key.
    for (size_t i = 0; i + 2 < std::size(keys); ++i) {
        // The index i runs from 0 to 6 and j up to 7, comparing the first eight keys pairwise. The
        // last is skipped because it repeats the one before it.
        for (size_t j = i + 1; j + 1 < std::size(keys); ++j) EXPECT_NE(keys[i], keys[j]) << i << " " << j;
    }
    EXPECT_NE(&SpriteComponent::Key, &EntityView::Key);
    EXPECT_NE(&BoxOrCircleBodyComponent::Key, &ShapeBodyComponent::Key);

    auto& transform = *entity->Get<TransformComponent>();
    EXPECT_FALSE(transform.GetTag());
    const auto tag = std::make_shared<int>(7);
    transform.SetTag(tag);
    EXPECT_EQ(transform.GetTag(), tag);

    auto& line = *light->Get<StopLineBodyComponent>();
    EXPECT_EQ(line.GetVertices().size(), 2u);
    line.SetVertices({{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(line.GetVertices(), (std::vector<Vector2>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(Entities, APickupIsCollectedOnceFromInsideTheStep) {
    CarController& car = AddPlayer();
    EntityFactory::CreatePickup({.name = "first", .x = 150}, PickupKind::Coin);
    EntityFactory::CreatePickup({.name = "hidden", .x = 250, .visible = false}, PickupKind::Life);
    Step();
    EXPECT_NE(Draw().At(662, 288), Color::Gray);

    int collected = 0;
    const Subscription collecting =
        physics.GetContactManager().BeginContact.Subscribe([&](b2Contact& contact) {
            // Box2D does not promise which fixture belongs to the pickup, so both sides are
            // examined.
            for (Entity* entity :
                 {GetBodyEntity(*contact.GetFixtureA()), GetBodyEntity(*contact.GetFixtureB())}) {
                if (!entity || !entity->Get<PickupViewComponent>()) continue;
                ++collected;
                // The world is locked during a contact callback and Box2D cannot destroy a body
                // then, so disposing here must put off the removal of the body until the step is
                // over.
                entity->Dispose();
            }
        });
    car.SetThrottle(1);
    Step(120);
    // The hidden pickup must not count, and the first must not be reported twice.
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Draw().At(662, 288), Color::Gray);
    EXPECT_FALSE(NamedEntityRegistry::Instance->TryGet("first"));
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetBodyCount(), 2);
}

TEST_F(Entities, TheFirstDecorationKeepsItsNameAndAMarkerPulses) {
    const SpriteTemplate picture{
        .name = "sign", .image = Template("car1").image, .sourceRect = {0, 0, 40, 40}};
    const LevelObjectRecord record{.name = "marker", .x = 5, .variant = 1};
    const EntityPtr first = EntityFactory::CreateDecoration(picture, &record);
    EntityFactory::CreateDecoration(picture, &record);
    // Both decorations come from one record and carry the same name; the later one must not
    // displace the first in the registry.
    EXPECT_EQ(NamedEntityRegistry::Instance->TryGet("marker"), first);

    // Opacity is compared exactly, so the slightest change counts as a pulse and a stopped marker
    // must hold its value to the bit.
    const auto pulses = [&] {
        const float before = first->Get<EntityView>()->GetOpacity();
        Step(7);
        return first->Get<EntityView>()->GetOpacity() != before;
    };
    EXPECT_TRUE(pulses());
    first->Get<MarkerComponent>()->StopAnimation();
    EXPECT_FALSE(pulses());
    first->Get<MarkerComponent>()->StartAnimation();
    EXPECT_TRUE(pulses());
}

TEST_F(Entities, NightTintsTheWholeViewWhereverTheCameraIs) {
    manager.GetLevelData().overlayEnabled = true;
    EntityFactory::CreateSpriteEntity(Template("car1").image);
    view.GetCamera().SetPosition(5000, -3000);
    const Image night = Draw();
    EXPECT_LT(night.At(0, 0).r, 100);
    // Opposite corners are tested with the camera far from the origin, so a tint placed in the
    // world instead of over the view would miss them.
    EXPECT_LT(night.At(1023, 575).r, 100);
}

TEST_F(Entities, AnUnusableShapeIsAnErrorThatNamesTheLevel) {
    // In order: no points, a single point, three coinciding points, a coordinate far too large and
    // one that is not a number.
    const std::vector<Vector2> outlines[] = {
        {}, {{1, 1}}, {{1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {1e9f, 0}, {0, 9}}, {{0, 0}, {NAN, 0}, {0, 9}}};
    for (const auto& points : outlines) {
        for (const bool light : {false, true}) {
            try {
                const LevelShape shape{"bad", "solid", points};
                light ? EntityFactory::CreateTrafficLight(shape, stepped, false)
                      : EntityFactory::CreateShapeObject(shape);
                // Reached only when nothing was thrown. The loop variable is a reference into the
                // array, so the subtraction gives the index of the outline.
                ADD_FAILURE() << "outline " << &points - outlines << " went unnoticed";
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(std::string_view(error.what()).starts_with("levels/yard.json: \"bad\""));
            }
        }
    }
    // Ten creations failed part way, and none may leave a tracked object behind.
    EXPECT_EQ(EngineServices::DisposableTracker->GetCount(), 0);
}

TEST_F(Entities, ThoseOfAnEndedRunNeverTouchTheNextWorld) {
    AddPlayer().AttachTrailer("caravan_white");
    const EntityPtr bay = EntityFactory::CreateShapeObject({"bay", "area", {{0, 0}, {40, 0}, {40, 40}}});
    EXPECT_TRUE(bay->Get<PolygonBodyComponent>()->IsEnabled());
    // The triangle covers points whose y does not exceed their x, which holds for 1.5 and 0.5.
    EXPECT_TRUE(bay->Get<PolygonBodyComponent>()->Contains({1.5f, 0.5f}));
    physics.SetDebugViewEnabled(true);

    // Held weakly, because a shared pointer here would itself keep the old world alive and defeat
    // the check below.
    const std::weak_ptr<PhysicsWorld> old = physics.GetWorld();
    // Entities go first and the world is replaced after them. The bay is still held by this test,
    // so even a surviving entity must not keep the old world alive or register in the new one.
    EngineServices::DisposableTracker->DisposeAll();
    physics.ResetState();
    Step();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(physics.GetWorld()->GetRegisteredCount(), 0);
    // The debug view was switched on before the reset and must be present for the new world too.
    EXPECT_TRUE(physics.GetDebugView());
}

}  // namespace
}  // namespace game
