// What the player sees of a run besides the cars: the camera that follows them, the weather and the sparks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_view.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/display_metrics.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/physics/camera_controller.hpp"
#include "game/physics/effects/burst_emitter.hpp"
#include "game/physics/effects/collision_sparks.hpp"
#include "game/physics/effects/drifting_sprite_effect.hpp"
#include "game/physics/effects/drop_emitter.hpp"
#include "game/physics/effects/flake_emitter.hpp"
#include "game/physics/effects/level_ambience.hpp"
#include "game/services/frame_tick_service.hpp"
#include "run_fixture.hpp"

namespace game {
namespace {

class RunViewTest : public RunTest {
protected:
    DisplayNode& Camera() { return run.GetLevelCamera()->GetCamera(); }
    Vector2 View() { return Camera().GetPosition(); }
    static Vector2 HalfView() { return Vector2(DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight) / 2; }
    void SetBounds(Rectangle bounds) { GameManager::Instance->GetLevelData().bounds = bounds; }
    /// One frame of the game, with no step of the run.
    void Frame() { FrameTickService::Instance->Tick.Raise(GameTime{{}, kFixedStep}); }
    float Width() { return static_cast<float>(Car().GetTemplate().sourceRect.width); }
};

TEST_F(RunViewTest, TheViewJumpsAheadOfTheCarAtFirstAndThenCatchesUpByAFewPercent) {
    SetBounds({-5000, -5000, 10000, 10000});
    Begin();
    CameraController camera(run);
    const Vector2 ahead(Width() * 0.25f, 0);
    EXPECT_NEAR(View().x, ahead.x, 0.01f);
    EXPECT_NEAR(View().y, ahead.y, 0.01f);

    // At rest an update closes 3 % of the gap.
    Camera().SetPosition(ahead + Vector2(100, -50));
    camera.Update();
    EXPECT_NEAR(View().x, ahead.x + 97, 0.01f);
    EXPECT_NEAR(View().y, ahead.y - 48.5f, 0.01f);

    // Far off, the car's square is brought back to the edge of the view and no farther.
    const int halfLength = Car().GetTemplate().sourceRect.width / 2;
    Camera().SetPosition({4000, 3000});
    camera.Update();
    EXPECT_FLOAT_EQ(View().x, HalfView().x - static_cast<float>(halfLength));
    EXPECT_FLOAT_EQ(View().y, HalfView().y - static_cast<float>(halfLength));
}

TEST_F(RunViewTest, TheViewLooksBehindWhileReversingUntilTheCarIsDrivenOn) {
    SetBounds({-5000, -5000, 10000, 10000});
    Begin();
    CameraController camera(run);
    const struct {
        float throttle;
        bool behind;
    } cases[] = {{-0.5f, true}, {0, true}, {0.1f, false}, {0, false}, {-0.5f, true}};
    for (const auto& c : cases) {
        Car().SetThrottle(c.throttle);
        const Vector2 point = camera.LookAhead({0, 0}, Car());
        EXPECT_NEAR(point.x, (c.behind ? -1 : 1) * Width() * 0.25f, 0.01f) << c.throttle;
    }
}

TEST_F(RunViewTest, TheLevelsEdgesWinAndASmallLevelIsShownInTheMiddle) {
    SetBounds({-400, -300, 100, 80});
    Begin();
    {
        CameraController camera(run);
        EXPECT_NEAR(View().x, -350, 0.5f);
        EXPECT_NEAR(View().y, -260, 0.5f);
    }

    SetBounds({-100, -100, 20000, 20000});
    Begin();
    CameraController camera(run);
    Camera().SetPosition({-9000, -9000});
    camera.SetPositionFilter([](Vector2 view) { return view; });
    camera.Update();
    EXPECT_FLOAT_EQ(View().x, -100 + HalfView().x);
    EXPECT_FLOAT_EQ(View().y, -100 + HalfView().y);
}

TEST_F(RunViewTest, WhilePausedOnlyAFilterMovesTheViewAndAFrozenOneStays) {
    SetBounds({-5000, -5000, 10000, 10000});
    Begin();
    CameraController camera(run);
    Wait(1);
    run.Pause();
    const Vector2 before = View();
    Frame();
    EXPECT_EQ(View(), before) << "a paused run moves the view only through a filter";

    camera.SetPositionFilter([](Vector2 view) { return view + Vector2(10, 0); });
    Frame();
    Frame();
    EXPECT_NEAR(View().x, before.x + 20, 0.01f);

    camera.SetFrozen(true);
    Frame();
    camera.Update();
    EXPECT_NEAR(View().x, before.x + 20, 0.01f);
}

TEST_F(RunViewTest, AFinishedRunKeepsItsLastView) {
    SetBounds({-5000, -5000, 10000, 10000});
    yard->Bay(100, 600);
    Begin();
    CameraController camera(run);
    DriveTo(350);
    ASSERT_EQ(run.GetState(), RunState::Finished);
    Camera().SetPosition({300, 200});
    camera.Update();
    Frame();
    EXPECT_EQ(View(), Vector2(300, 200));
}

TEST_F(RunViewTest, TheWeatherFollowsTheLevelsSettingAndThePlayersSwitch) {
    const struct {
        const char* assetPath;
        AmbienceVariant variant;
    } cases[] = {{"maps/city_square", AmbienceVariant::City},
                 {"maps/snow_pass", AmbienceVariant::Snow},
                 {"maps/desert_fort", AmbienceVariant::Desert},
                 {"maps/storm_marina", AmbienceVariant::Storm},
                 {"maps/harbour", AmbienceVariant::City}};
    LevelAmbience ambience;
    for (const auto& c : cases) {
        GameManager::Instance->GetLevelData().assetPath = c.assetPath;
        ambience.Choose();
        EXPECT_EQ(ambience.GetVariant(), c.variant) << c.assetPath;
    }

    // The storm always rains, under a cloud.
    GameManager::Instance->GetLevelData().assetPath = "maps/storm_marina";
    Begin();
    ambience.Choose();
    EffectSet storm = ambience.Build();
    ASSERT_EQ(storm.GetEffects().size(), 2u);
    EXPECT_NE(dynamic_cast<DropEmitter*>(storm.GetEffects()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DriftingSpriteEffect*>(storm.GetEffects()[1].get()), nullptr);
    storm.AttachAll(run);
    Frame();
    storm.DetachAll();
    EXPECT_TRUE(storm.GetEffects().empty());

    GameManager::Instance->GetSettings().ambienceEnabled = false;
    EXPECT_TRUE(ambience.Build().GetEffects().empty());
    GameManager::Instance->GetSettings().ambienceEnabled = true;
}

TEST_F(RunViewTest, EachRainStreakIsOneTriangleOverTheSpriteItWouldBeNarrowedToItsClearTop) {
    Begin();
    DropEmitter rain;
    rain.Start(run);
    Frame();
    const StreakField& field = *rain.GetStreakField();
    const std::vector<StreakField::Streak>& streaks = field.GetStreaks();
    ASSERT_EQ(streaks.size(), rain.GetParticles().size());
    std::vector<VertexPositionColorTexture> corners;
    field.FillTriangles(corners);
    ASSERT_EQ(corners.size(), 3 * streaks.size());

    const TextureRegionPtr region = LevelNodes::GetRegion("rain_streak");
    ASSERT_NE(region, nullptr);
    const auto expectAt = [](Vector2 expected, const VertexPositionColorTexture& corner) {
        EXPECT_NEAR(corner.position.x, expected.x, 1e-3f);
        EXPECT_NEAR(corner.position.y, expected.y, 1e-3f);
    };
    for (const std::size_t index : {std::size_t{0}, streaks.size() / 2, streaks.size() - 1}) {
        const StreakField::Streak& streak = streaks[index];
        EXPECT_GT(streak.alpha, 0.0f);
        EXPECT_LE(streak.alpha, 1.0f);
        // The sprite that a drop used to be.
        SpriteNode sprite(region);
        sprite.SetPositionWithAnchor(streak.position.x, streak.position.y, Anchor::Centre, Anchor::Far);
        sprite.SetRotation(streak.rotation);
        sprite.SetScale(1, streak.stretch);
        const Matrix& world = sprite.GetWorldMatrix();
        const RectangleF& local = sprite.GetLocalRectangle();
        const VertexPositionColorTexture* triangle = &corners[3 * index];
        expectAt((world.Transform(local.GetTopLeft()) + world.Transform(local.GetTopRight())) / 2,
                 triangle[0]);
        expectAt(world.Transform(local.GetBottomLeft()), triangle[1]);
        expectAt(world.Transform(local.GetBottomRight()), triangle[2]);
        EXPECT_EQ(triangle[0].color, Color::White * streak.alpha);
        // The point reads the middle of the picture's clear top row, the base its bottom corners.
        EXPECT_FLOAT_EQ(triangle[0].textureCoordinate.x,
                        (triangle[1].textureCoordinate.x + triangle[2].textureCoordinate.x) / 2);
        EXPECT_LT(triangle[0].textureCoordinate.y, triangle[1].textureCoordinate.y);
        EXPECT_EQ(triangle[1].textureCoordinate.y, triangle[2].textureCoordinate.y);
    }
    rain.Detach();
}

TEST_F(RunViewTest, AFieldOfFlakesCoversTheViewWhereverTheCameraGoes) {
    Begin();
    FlakeEmitter flakes;
    flakes.Start(run);
    const std::vector<Particle>& particles = flakes.GetParticles();
    ASSERT_EQ(std::ssize(particles),
              std::max(1, DisplayMetrics::ViewWidth * DisplayMetrics::ViewHeight / 2000));
    // Spread over the lifetime, the last one new.
    EXPECT_EQ(particles.back().age, TimeSpan::Zero());
    EXPECT_GT(particles.front().age, TimeSpan::FromSeconds(6.9));

    const auto insideView = [&](const Particle& flake) {
        const Vector2 offset = flake.restPosition - run.GetViewCentre();
        return std::abs(offset.x) <= HalfView().x && std::abs(offset.y) <= HalfView().y;
    };
    Camera().SetPosition(run.GetViewCentre() + Vector2(HalfView().x * 3, HalfView().y * 3));
    // One axis a frame.
    Frame();
    EXPECT_FALSE(std::ranges::all_of(particles, insideView));
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(std::ranges::all_of(particles, insideView));
    for (const Particle& flake : particles) {
        EXPECT_GE(flake.sprite->GetAlpha(), 0.0f);
        EXPECT_LE(flake.sprite->GetAlpha(), 1.0f);
    }
    flakes.Detach();
    EXPECT_TRUE(particles.empty());
}

TEST_F(RunViewTest, ABurstIsFiveShrinkingFlashesOverItsElementNinetyFiveMillisecondsApart) {
    Begin();
    const auto element = std::make_shared<UiElement>("Target");
    element->SetSize(200, 120);
    BurstEmitter burst(*element);
    burst.Prepare();
    burst.Play();
    const std::vector<Particle>& flashes = burst.GetParticles();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(flashes.front().sprite->IsVisible());
    EXPECT_EQ(flashes.front().sprite->GetParent(), &element->GetNode());

    // Each flash by the frame on which it appeared.
    std::vector<std::pair<const SpriteNode*, int>> shown = {{flashes.front().sprite.get(), 0}};
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        for (const Particle& flash : flashes) {
            if (std::ranges::find(shown, flash.sprite.get(), &std::pair<const SpriteNode*, int>::first) !=
                shown.end()) {
                EXPECT_LT(flash.sprite->GetAlpha(), 1.0f);
                continue;
            }
            shown.emplace_back(flash.sprite.get(), frame);
            EXPECT_TRUE(flash.sprite->IsVisible());
            // Within a quarter of the element's larger side of its centre.
            EXPECT_LE(std::abs(flash.sprite->GetX()), 50.0f);
            EXPECT_LE(std::abs(flash.sprite->GetY()), 50.0f);
        }
    }
    ASSERT_EQ(shown.size(), 5u);
    // 95 ms is 5.7 frames: the clock keeps what is left over.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].second - shown[i - 1].second, 5) << i;
        EXPECT_LE(shown[i].second - shown[i - 1].second, 6) << i;
    }
    // Each shrinks away within 150 ms, and none comes back.
    EXPECT_TRUE(flashes.empty());
}

TEST_F(RunViewTest, ACloudDriftsOneUnitAFrameAndComesBackFromTheRight) {
    Begin();
    DriftingSpriteEffect cloud(Color::White);
    cloud.Start(run);
    const SpriteNode& sprite = *cloud.GetParticles().front().sprite;
    const float start = sprite.GetX();
    EXPECT_FLOAT_EQ(start, run.GetViewCentre().x + HalfView().x);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FLOAT_EQ(sprite.GetX(), start - 10);
    const int across = static_cast<int>(HalfView().x * 2 + sprite.GetWidth());
    for (int frame = 0; frame < across; ++frame) Frame();
    EXPECT_GT(sprite.GetX(), run.GetViewCentre().x);
    cloud.Detach();
}

TEST_F(RunViewTest, SparksFlyWhenTheCarHitsAWallAndStandStillWhileThePauseLasts) {
    yard->Wall("wall", 150);
    Begin();
    CollisionSparks sparks;
    sparks.Attach(run);
    Wait(30);
    EXPECT_EQ(sparks.GetActiveCount(), 0) << "standing still touches nothing";

    int most = 0;
    for (int i = 0; i < 240 && most == 0; ++i) {
        Car().SetThrottle(1);
        Wait(1);
        most = std::max(most, sparks.GetActiveCount());
    }
    ASSERT_GT(most, 0);
    EXPECT_LE(most, 10);
    Car().SetThrottle(0);

    run.Pause();
    const int flying = sparks.GetActiveCount();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        run.Step({{}, kFixedStep});
    }
    EXPECT_EQ(sparks.GetActiveCount(), flying);
    run.Resume();
    Wait(25);
    Car().SetThrottle(-0.5f);
    Wait(30);
    Car().SetThrottle(0);
    Wait(60);
    EXPECT_EQ(sparks.GetActiveCount(), 0) << "a spark lives a third of a second";
    sparks.Detach();
}

}  // namespace
}  // namespace game
