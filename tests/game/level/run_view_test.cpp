// What the player sees of a run besides the cars: the camera that follows them, the weather and the sparks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/json.hpp"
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
#include "game/physics/effects/splash_pool.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/ui/style/ui_style.hpp"
#include "run_fixture.hpp"

namespace game {
namespace {

// Adds shortcuts to the run's camera node and to the size of the view. Frame raises the tick
// alone, so whatever follows the frames moves on while the run itself is not stepped; Wait from
// the base steps the run as well.
class RunViewTest : public RunTest {
protected:
    DisplayNode& Camera() { return run.GetLevelCamera()->GetCamera(); }
    Vector2 View() { return Camera().GetPosition(); }
    static Vector2 HalfView() { return Vector2(DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight) / 2; }
    void SetBounds(Rectangle bounds) { GameManager::Instance->GetLevelData().bounds = bounds; }
    /// One frame of the game, with no step of the run.
    void Frame() { FrameTickService::Instance->Tick.Raise(GameTime{{}, kFixedStep}); }
    // The width of the car's picture is the measure of the look-ahead: the camera aims a quarter
    // of it in front of the car.
    float Width() { return static_cast<float>(Car().GetTemplate().sourceRect.width); }
};

TEST_F(RunViewTest, TheViewJumpsAheadOfTheCarAtFirstAndThenCatchesUpByAFewPercent) {
    // Bounds this wide, from -5000 to 5000 on both axes, keep the level's edges out of the result.
    SetBounds({-5000, -5000, 10000, 10000});
    Begin();
    CameraController camera(run);
    const Vector2 ahead(Width() * 0.25f, 0);
    EXPECT_NEAR(View().x, ahead.x, 0.01f);
    EXPECT_NEAR(View().y, ahead.y, 0.01f);

    // At rest an update closes 3 % of the gap.
    Camera().SetPosition(ahead + Vector2(100, -50));
    // The gap is (100, -50), of which 3 % is (3, -1.5); what remains is (97, -48.5).
    camera.Update();
    EXPECT_NEAR(View().x, ahead.x + 97, 0.01f);
    EXPECT_NEAR(View().y, ahead.y - 48.5f, 0.01f);

    // Far off, the car's square is brought back to the edge of the view and no farther.
    const int halfLength = Car().GetTemplate().sourceRect.width / 2;
    // A 3 % step alone would leave the view near 3880 and the car far out of sight, so the limit
    // decides. The view's centre ends at half a view less half the car's length, which puts the
    // near edge of the view on the edge of the car's square. The length serves for both axes, and
    // its half is cut to whole units by the integer division.
    Camera().SetPosition({4000, 3000});
    camera.Update();
    EXPECT_FLOAT_EQ(View().x, HalfView().x - static_cast<float>(halfLength));
    EXPECT_FLOAT_EQ(View().y, HalfView().y - static_cast<float>(halfLength));
}

TEST_F(RunViewTest, TheViewLooksBehindWhileReversingUntilTheCarIsDrivenOn) {
    SetBounds({-5000, -5000, 10000, 10000});
    Begin();
    CameraController camera(run);
    // The order matters, as one camera goes through all the cases and remembers the last
    // direction. A throttle of zero keeps it, so the view is behind after -0.5 and ahead again
    // after 0.1.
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
    // A level of 100 by 80 cannot fill the view, so its middle is shown: -400 + 100 / 2 = -350 and
    // -300 + 80 / 2 = -260.
    SetBounds({-400, -300, 100, 80});
    Begin();
    {
        // The scope ends this camera before the next run begins, so that two cameras never move
        // the same view.
        CameraController camera(run);
        EXPECT_NEAR(View().x, -350, 0.5f);
        EXPECT_NEAR(View().y, -260, 0.5f);
    }

    SetBounds({-100, -100, 20000, 20000});
    Begin();
    CameraController camera(run);
    Camera().SetPosition({-9000, -9000});
    // A filter that changes nothing does not lift the limit either: the view's centre stops half a
    // view inside the corner at (-100, -100), and nothing beyond the edge is shown.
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

    // The filter gets the view as it stands and its result is kept, so two frames of 10 add up to
    // 20.
    camera.SetPositionFilter([](Vector2 view) { return view + Vector2(10, 0); });
    Frame();
    Frame();
    EXPECT_NEAR(View().x, before.x + 20, 0.01f);

    // The filter can be read back and called by hand, which turns (1, 2) into (11, 2).
    ASSERT_TRUE(camera.GetPositionFilter());
    EXPECT_EQ(camera.GetPositionFilter()(Vector2(1, 2)), Vector2(11, 2));

    // Freezing has to stop both ways of moving the view, the frame's tick and a direct update,
    // although the filter is still set.
    camera.SetFrozen(true);
    Frame();
    camera.Update();
    EXPECT_NEAR(View().x, before.x + 20, 0.01f);

    // Unfrozen before the disposal, so that the view standing still afterwards can come from the
    // disposal alone.
    camera.SetFrozen(false);
    camera.Dispose();
    Frame();
    EXPECT_NEAR(View().x, before.x + 20, 0.01f) << "a disposed camera follows nothing";
}

TEST_F(RunViewTest, AFinishedRunKeepsItsLastView) {
    SetBounds({-5000, -5000, 10000, 10000});
    yard->Bay(100, 600);
    Begin();
    CameraController camera(run);
    DriveTo(350);
    ASSERT_EQ(run.GetState(), RunState::Finished);
    // The view is moved away by hand after the finish. A camera that still followed the car would
    // close 3 % of the gap, about 6 units on y alone, and the exact comparison would fail.
    Camera().SetPosition({300, 200});
    camera.Update();
    Frame();
    EXPECT_EQ(View(), Vector2(300, 200));
}

/// Every remote chance of the weather set to one text.
class ChanceReader final : public IKeyValueReader {
public:
    explicit ChanceReader(std::string chance) : chance_(std::move(chance)) {}

    int GetVersion() const override { return 0; }
    // Answers one key, with an object that maps each id's number, written as text, to the chance.
    // The chance stays a string, as the tests pass it. For other keys it reports that nothing was
    // found and leaves the value untouched.
    bool TryGet(std::string_view key, ValueKind, Json& value) override {
        if (key != "remoteConfiguration") return false;
        value = Json::object();
        for (const ConfigId id :
             {ConfigId::SnowParticleChance, ConfigId::SnowDriftChance, ConfigId::DesertDriftChance,
              ConfigId::CityParticleChance, ConfigId::CityDriftChance})
            value[std::to_string(static_cast<int>(id))] = chance_;
        return true;
    }
    // The answer is made in memory, so there is nothing to load or close, and entering a section
    // does not change what TryGet finds.
    bool Load() override { return true; }
    void Close() override {}
    void EnterSection(std::string_view, int) override {}
    void ExitSection() override {}

private:
    std::string chance_;
};

// The chances go in through the service's own reading of stored values. The service is shared, so
// they hold for the variants that roll afterwards, until the next call.
void SetWeatherChances(std::string chance) {
    ChanceReader reader(std::move(chance));
    FuseService::Instance->Read(reader);
}

/// The variant's own steps, opened up.
class OpenVariant final : public AmbienceVariant {
public:
    using AmbienceVariant::AddDriftingSprite;
    using AmbienceVariant::Roll;
    // Both steps are empty, so the effect set holds just what a test adds by its own calls.
    void AddSpriteEffects() override {}
    void AddParticleEffects() override {}
};

template <typename Effect>
bool Is(const std::unique_ptr<ParticleEmitterBase>& effect) {
    // A null pointer gives false, as dynamic_cast passes null through.
    return dynamic_cast<const Effect*>(effect.get()) != nullptr;
}

TEST_F(RunViewTest, TheLevelsBackgroundPicksTheWeatherAndANewOneEachRun) {
    LevelAmbience ambience;
    EXPECT_EQ(ambience.GetVariant(), nullptr);
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // hold one check for each variant type. The last path has no weather of its own and falls back
    // to the city's.
    const struct {
        const char* assetPath;
        bool (*isVariant)(const AmbienceVariant*);
    } cases[] = {
        {"maps/city_square", [](const AmbienceVariant* v) { return !!dynamic_cast<const CityAmbience*>(v); }},
        {"maps/snow_pass", [](const AmbienceVariant* v) { return !!dynamic_cast<const SnowAmbience*>(v); }},
        {"maps/desert_fort",
         [](const AmbienceVariant* v) { return !!dynamic_cast<const DesertAmbience*>(v); }},
        {"maps/storm_marina",
         [](const AmbienceVariant* v) { return !!dynamic_cast<const StormAmbience*>(v); }},
        {"maps/harbour", [](const AmbienceVariant* v) { return !!dynamic_cast<const CityAmbience*>(v); }}};
    const AmbienceVariant* previous = nullptr;
    for (const auto& c : cases) {
        GameManager::Instance->GetLevelData().assetPath = c.assetPath;
        ambience.Choose();
        EXPECT_TRUE(c.isVariant(ambience.GetVariant())) << c.assetPath;
        // The old pointer serves for comparison alone; nothing reads through it once Choose has
        // replaced the variant.
        EXPECT_NE(ambience.GetVariant(), previous) << c.assetPath;
        // Choosing only picks the variant. Its effects are added later, by Build.
        EXPECT_TRUE(ambience.GetVariant()->GetEffects().GetEffects().empty()) << c.assetPath;
        previous = ambience.GetVariant();
    }
}

TEST_F(RunViewTest, EachVariantAddsWhatItsChancesAllow) {
    Begin();
    // The storm's row at 0 still expects rain and a cloud, so no remote chance governs them. The
    // desert has no particles even at 1, just its cloud.
    const struct {
        const char* assetPath;
        const char* chance;
        bool rain, snow, cloud;
        Color cloudTint;
    } cases[] = {
        {"maps/city_square", "1", true, false, true, UiStyle::PressTint},
        {"maps/city_square", "0", false, false, false, {}},
        {"maps/snow_pass", "1", false, true, true, Color::White},
        {"maps/snow_pass", "0", false, false, false, {}},
        {"maps/desert_fort", "1", false, false, true, Color::White},
        {"maps/desert_fort", "0", false, false, false, {}},
        {"maps/storm_marina", "0", true, false, true, Color::White},
    };
    LevelAmbience ambience;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.assetPath) + " at " + c.chance);
        SetWeatherChances(c.chance);
        GameManager::Instance->GetLevelData().assetPath = c.assetPath;
        ambience.Choose();
        EffectSet effects = ambience.Build();
        const auto& added = effects.GetEffects();
        // The particles come first.
        ASSERT_EQ(added.size(), static_cast<std::size_t>(c.rain + c.snow + c.cloud));
        // With a single effect front and back are the same element, as for the desert at 1, where
        // the count is 0 + 0 + 1. The snow pass at 1 gives two: flakes in front, the cloud at the
        // back.
        if (c.rain) {
            EXPECT_TRUE(Is<DropEmitter>(added.front()));
        }
        if (c.snow) {
            EXPECT_TRUE(Is<FlakeEmitter>(added.front()));
        }
        if (c.cloud) {
            ASSERT_TRUE(Is<DriftingSpriteEffect>(added.back()));
            EXPECT_EQ(static_cast<const DriftingSpriteEffect&>(*added.back()).GetTint(), c.cloudTint);
        }
        // Attached and given one frame, each effect must already hold particles; an effect that
        // started empty would fail here.
        effects.AttachAll(run);
        Frame();
        for (const auto& effect : added) EXPECT_FALSE(effect->GetParticles().empty());
        // Detaching also empties the set, so no effect of this row follows the frames into the
        // next one.
        effects.DetachAll();
        EXPECT_TRUE(effects.GetEffects().empty());
    }

    // The city's cloud is greyed only when it rains.
    SetWeatherChances("1");
    GameManager::Instance->GetLevelData().assetPath = "maps/city_square";
    ambience.Choose();
    auto& city = dynamic_cast<CityAmbience&>(*ambience.GetVariant());
    EXPECT_FALSE(city.GetParticlesAdded());
    // The sprites are added without the particles before them, so no rain has been noted and the
    // cloud stays white. In the table's first row Build adds the rain first, and the cloud is
    // tinted. The order of the two steps therefore decides the colour.
    city.AddSpriteEffects();
    ASSERT_EQ(city.GetEffects().GetEffects().size(), 1u);
    EXPECT_EQ(static_cast<const DriftingSpriteEffect&>(*city.GetEffects().GetEffects()[0]).GetTint(),
              Color::White);
}

TEST_F(RunViewTest, AVariantRollsAgainstItsRemoteChance) {
    SetWeatherChances("0.5");
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        RandomSource::Shared().Seed(seed);
        // A separate source with the same seed foretells the draw that Roll takes from the shared
        // one. The roll succeeds when the draw is at most the chance, so a draw of exactly 0.5
        // would count as a success.
        const bool expected = RandomSource(seed).NextDouble() <= 0.5;
        EXPECT_EQ(OpenVariant::Roll(ConfigId::CityDriftChance), expected) << seed;
    }

    OpenVariant variant;
    // One call is made at a chance of 1 and one at 0, each with its own tint, so the tint of the
    // one sprite left tells which call added it.
    SetWeatherChances("1");
    variant.AddDriftingSprite(ConfigId::SnowDriftChance, UiStyle::PressTint);
    SetWeatherChances("0");
    variant.AddDriftingSprite(ConfigId::SnowDriftChance, Color::White);
    const auto& added = variant.GetEffects().GetEffects();
    ASSERT_EQ(added.size(), 1u);
    ASSERT_TRUE(Is<DriftingSpriteEffect>(added[0]));
    EXPECT_EQ(static_cast<const DriftingSpriteEffect&>(*added[0]).GetTint(), UiStyle::PressTint);
}

TEST_F(RunViewTest, WithThePlayersSwitchOffARunGetsNoWeatherAndNoRoll) {
    SetWeatherChances("1");
    // The storm gets its rain and cloud even at a chance of 0, so an empty set can come here only
    // from the player's switch.
    GameManager::Instance->GetLevelData().assetPath = "maps/storm_marina";
    GameManager::Instance->GetSettings().ambienceEnabled = false;
    LevelAmbience ambience;
    ambience.Choose();
    // Seeded just before Build. If the shared source then gives the same next bits as a fresh one
    // with this seed, nothing was drawn in between.
    RandomSource::Shared().Seed(7);
    EXPECT_TRUE(ambience.Build().GetEffects().empty());
    EXPECT_TRUE(ambience.GetVariant()->GetEffects().GetEffects().empty());
    EXPECT_EQ(RandomSource::Shared().NextBits(), RandomSource(7).NextBits());
    EXPECT_TRUE(EffectSet::CreateEmpty().GetEffects().empty());
    // The settings are shared through the game manager, so the switch is put back.
    GameManager::Instance->GetSettings().ambienceEnabled = true;
}

TEST_F(RunViewTest, AParticleIsAWhiteSpriteAboveItsLayerThatItsSettersMove) {
    Begin();
    const auto parent = std::make_shared<DisplayNode>(RectangleF::Infinite);
    Particle particle(*parent, "snowflake");
    ASSERT_NE(particle.sprite, nullptr);
    EXPECT_EQ(particle.sprite->GetParent(), parent.get());
    EXPECT_EQ(particle.sprite->GetRegion(), LevelNodes::GetRegion("snowflake"));
    EXPECT_EQ(particle.GetColour(), Color::White);
    EXPECT_EQ(particle.sprite->GetDepth(), 1000);
    EXPECT_GT(particle.GetWidth(), 0);
    EXPECT_GT(particle.GetHeight(), 0);

    // The setters overwrite one another: 2 on both axes, then 3 on x and 0.5 on y, and nothing is
    // multiplied.
    particle.SetScale(2);
    particle.SetScaleX(3);
    particle.SetScaleY(0.5f);
    EXPECT_EQ(particle.sprite->GetScale(), Vector2(3, 0.5f));
    particle.SetRotation(0.5f);
    // The setter takes radians and the getter answers in degrees: 0.5 becomes about 28.65.
    EXPECT_FLOAT_EQ(particle.GetRotationDegrees(), 0.5f * 57.29577951308232f);
    particle.SetPosition(4, 5);
    EXPECT_EQ(particle.GetPosition(), Vector2(4, 5));
    // One call sets the position and both anchors, the horizontal one first.
    particle.SetPositionAnchored(6, 7, Anchor::Far, Anchor::Centre);
    EXPECT_EQ(particle.GetPosition(), Vector2(6, 7));
    EXPECT_EQ(particle.sprite->GetHorizontalAnchor(), Anchor::Far);
    EXPECT_EQ(particle.sprite->GetVerticalAnchor(), Anchor::Centre);
    particle.SetColour(UiStyle::PressTint);
    EXPECT_EQ(particle.sprite->GetColor(), UiStyle::PressTint);
    particle.SetAlpha(1.5f);
    EXPECT_EQ(particle.sprite->GetAlpha(), 1.5f) << "written as it comes";
    particle.SetVisible(false);
    EXPECT_FALSE(particle.IsVisible());
    EXPECT_FALSE(particle.sprite->IsVisible());
}

/// Counts what the base asks of it; its particles age with the frames.
class CountingEmitter final : public ParticleEmitterBase {
public:
    explicit CountingEmitter(int count) : ParticleEmitterBase(TimeSpan::FromSeconds(1), count, "snowflake") {}

    std::vector<std::size_t> resets;
    std::vector<TimeSpan> updates;

private:
    // Takes a lifetime off the age instead of setting it to zero, so the time past the end is
    // kept: 1050 ms goes on at 50 ms. The index is found by address, because the base hands over a
    // reference to an element of its own list.
    void ResetParticle(Particle& particle) override {
        particle.age -= GetLifetime();
        for (std::size_t index = 0; index < particles_.size(); ++index)
            if (&particles_[index] == &particle) resets.push_back(index);
    }
    // The ages grow here by exactly the time of the frame, so the test controls when a particle
    // becomes due, while the base decides which ones to reset.
    void UpdateParticles(TimeSpan elapsed) override {
        updates.push_back(elapsed);
        for (Particle& particle : particles_) particle.age += elapsed;
    }
};

TEST_F(RunViewTest, AnEmitterSpreadsItsParticlesAgesAndReusesThemInTurn) {
    Begin();
    CountingEmitter emitter(4);
    emitter.Start(run);
    EXPECT_EQ(emitter.updates, std::vector<TimeSpan>{TimeSpan::Zero()}) << "once, before the first frame";
    const std::vector<Particle>& particles = emitter.GetParticles();
    ASSERT_EQ(particles.size(), 4u);
    // The ages are spread evenly over the lifetime, oldest first: the first gets 1000 * 3 / 4 =
    // 750 ms and the last starts new.
    const TimeSpan ages[] = {TimeSpan::FromMilliseconds(750), TimeSpan::FromMilliseconds(500),
                             TimeSpan::FromMilliseconds(250), TimeSpan::Zero()};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(particles[i].age, ages[i]) << i;
        EXPECT_EQ(particles[i].sprite->GetParent(), emitter.GetContainer().get()) << i;
        EXPECT_EQ(particles[i].sprite->GetRegion(), LevelNodes::GetRegion(emitter.GetRegionName())) << i;
    }

    // A frame of 0.3 s makes the first due; the second then waits for its own turn.
    FrameTickService::Instance->Tick.Raise(GameTime{{}, TimeSpan::FromMilliseconds(300)});
    // The ages have become 1050, 800, 550 and 300 ms, so just the first has outlived its second;
    // it goes on at 50 ms.
    EXPECT_EQ(emitter.resets, std::vector<std::size_t>{0});
    // A long frame makes all due: they are reused in ring order, the first again last.
    FrameTickService::Instance->Tick.Raise(GameTime{{}, TimeSpan::FromMilliseconds(1000)});
    // Now they are 1050, 1800, 1550 and 1300 ms, and all four are due. The turn goes on at index
    // 1, where the last frame left it, and so comes to 0 after 3.
    EXPECT_EQ(emitter.resets, (std::vector<std::size_t>{0, 1, 2, 3, 0}));

    // A particle made by hand still gets its sprite in the emitter's container, as the fifth child
    // beside the four of the ring.
    const Particle extra = emitter.CreateParticle();
    EXPECT_EQ(extra.sprite->GetParent(), emitter.GetContainer().get());
    EXPECT_EQ(emitter.GetContainer()->GetChildren().size(), 5u);

    emitter.Detach();
    EXPECT_TRUE(particles.empty());
    FrameTickService::Instance->Tick.Raise(GameTime{{}, TimeSpan::FromMilliseconds(300)});
    // The three are the one at the start and one for each of the two frames before the detachment.
    EXPECT_EQ(emitter.updates.size(), 3u) << "a detached emitter is no longer advanced";

    CountingEmitter single(1);
    single.Start(run);
    // With a single particle the spread is 1000 * 0 / 1, so it starts new.
    EXPECT_EQ(single.GetParticles().front().age, TimeSpan::Zero());
    single.Detach();
}

TEST_F(RunViewTest, EachRaindropIsASpriteThatFallsTowardsItsPlaceAndSplashes) {
    Begin();
    DropEmitter rain;
    EXPECT_NE(rain.GetOverlay(), nullptr) << "by day the rain dims the level";
    EXPECT_EQ(rain.GetLifetime(), TimeSpan::FromSeconds(0.6 * DisplayMetrics::ViewScale));
    rain.Start(run);
    // The frames let some drops reach the last fifth of their fall, which the splash check below
    // depends on.
    for (int frame = 0; frame < 20; ++frame) Frame();

    const std::vector<Particle>& drops = rain.GetParticles();
    ASSERT_EQ(std::ssize(drops), rain.GetCount());
    ASSERT_EQ(rain.GetContainer()->GetChildren().size(), drops.size());
    const TextureRegionPtr region = LevelNodes::GetRegion("rain_streak");
    ASSERT_NE(region, nullptr);
    const Vector2 centre = run.GetViewCentre();
    for (const Particle& drop : drops) {
        const SpriteNode& sprite = *drop.sprite;
        EXPECT_EQ(sprite.GetParent(), rain.GetContainer().get());
        EXPECT_EQ(sprite.GetRegion(), region);
        // One reused at the end of the frame is drawn anew on the next.
        if (drop.age < kFixedStep) continue;
        EXPECT_EQ(sprite.GetHorizontalAnchor(), Anchor::Centre);
        EXPECT_EQ(sprite.GetVerticalAnchor(), Anchor::Far);
        // Progress is the part of the lifetime that has passed, and the values below all follow
        // from it.
        const float fallen = drop.GetProgress(rain.GetLifetime());
        ASSERT_GE(fallen, 0.0f);
        ASSERT_LT(fallen, 1.0f);
        // The alpha falls from 1 to 0.3; halfway down it is 0.65.
        EXPECT_NEAR(sprite.GetAlpha(), 1 - 0.7f * fallen, 1e-5f);
        // The drop shortens from its own size to 0.1 while its width stays: one of size 2 is 1.05
        // long halfway.
        EXPECT_NEAR(sprite.GetScale().y, std::lerp(drop.size, 0.1f, fallen), 1e-5f);
        EXPECT_EQ(sprite.GetScale().x, 1);
        EXPECT_GE(drop.size, 1.5f);
        EXPECT_LT(drop.size, 2.5f);
        // It starts a fifth farther out than where it lands, and turned away from the centre.
        const Vector2 offset = drop.restPosition - centre;
        // A drop that lands 100 to the right of the centre is drawn at 120 when new, at 110
        // halfway and at 100 on landing.
        const Vector2 drawn = drop.restPosition + offset * (0.2f * (1 - fallen));
        EXPECT_NEAR(sprite.GetX(), drawn.x, 1e-3f);
        EXPECT_NEAR(sprite.GetY(), drawn.y, 1e-3f);
        // Landing places keep out of a square of 120 a side around the view's centre. Being within
        // 60 on one axis is allowed, as long as the other is farther out.
        EXPECT_FALSE(std::abs(offset.x) < 60 && std::abs(offset.y) < 60) << "the car stays dry";
    }
    // Drops near their end have splashed, as many as the pool holds.
    const auto falling = std::ranges::count_if(
        drops, [&](const Particle& drop) { return drop.GetProgress(rain.GetLifetime()) > 0.8f; });
    // Without a drop past 80 % of its fall there would be no reason to expect a splash, so this is
    // made sure of first.
    ASSERT_GT(falling, 0);
    EXPECT_FALSE(rain.GetSplash().GetActive().empty());
    rain.Detach();
    EXPECT_EQ(rain.GetOverlay(), nullptr);

    // A level with its own overlay gets no second one from the rain. The flag sits in the shared
    // level data and is set back at the end.
    GameManager::Instance->GetLevelData().overlayEnabled = true;
    DropEmitter night;
    EXPECT_EQ(night.GetOverlay(), nullptr);
    GameManager::Instance->GetLevelData().overlayEnabled = false;
}

TEST_F(RunViewTest, SplashesGrowAndAFullPoolTakesNoMoreUntilTheOldestEnds) {
    Begin();
    SplashPool pool;
    pool.Start();
    ASSERT_EQ(pool.GetFree().size(), 25u);
    for (const Particle* splash : pool.GetFree()) EXPECT_FALSE(splash->IsVisible());
    pool.Emit(10, 20);
    // Two frames pass before the pool is filled, so that the first splash is older than the rest
    // and ends alone.
    Frame();
    Frame();
    // The first splash has taken one of the 25 particles, so 24 of these thirty calls find a free
    // one. The other six are dropped, and the oldest splash is not pushed out for them.
    for (int more = 0; more < 30; ++more) pool.Emit(static_cast<float>(more), 0);
    ASSERT_EQ(pool.GetActive().size(), 25u);
    EXPECT_TRUE(pool.GetFree().empty());
    const Particle& first = *pool.GetActive().front();
    EXPECT_EQ(first.GetPosition(), Vector2(10, 20));
    EXPECT_TRUE(first.IsVisible());
    // The scale grows from 0.25 to 0.5 over the splash's life; after two of twelve frames it is
    // about 0.29.
    EXPECT_NEAR(first.sprite->GetScale().x, 0.25f + 0.25f * first.GetProgress(SplashPool::kSplashLifetime),
                1e-5f);

    // 0.2 s is twelve frames: the first ends on the thirteenth, the others two frames later.
    for (int frame = 0; frame < 10; ++frame) Frame();
    // Twelve frames old, the first splash has just reached its lifetime and still counts as
    // active, so the next call finds no room.
    EXPECT_EQ(pool.GetActive().size(), 25u);
    pool.Emit(0, 0);
    EXPECT_EQ(pool.GetActive().size(), 25u);
    Frame();
    EXPECT_EQ(pool.GetActive().size(), 24u);
    // The reference can still be read, because an ended splash is hidden and kept for reuse. The
    // next call then has a particle to take.
    EXPECT_FALSE(first.IsVisible());
    pool.Emit(0, 0);
    EXPECT_EQ(pool.GetActive().size(), 25u);
    pool.Detach();
    EXPECT_TRUE(pool.GetActive().empty());
    EXPECT_TRUE(pool.GetFree().empty());
}

TEST_F(RunViewTest, AFieldOfFlakesCoversTheViewWhereverTheCameraGoes) {
    Begin();
    FlakeEmitter flakes;
    flakes.Start(run);
    const std::vector<Particle>& particles = flakes.GetParticles();
    // There is one flake for each 2000 square units of the view, and at least one: a view of 800
    // by 480 would get 192.
    ASSERT_EQ(std::ssize(particles),
              std::max(1, DisplayMetrics::ViewWidth * DisplayMetrics::ViewHeight / 2000));
    // Spread over the lifetime, the last one new.
    EXPECT_EQ(particles.back().age, TimeSpan::Zero());
    // The lifetime is 7 s, where the fade below ends, and the ages are spread evenly over it. The
    // oldest starts one share short of the end, which is above 6.9 s once there are more than
    // seventy flakes.
    EXPECT_GT(particles.front().age, TimeSpan::FromSeconds(6.9));

    const auto insideView = [&](const Particle& flake) {
        const Vector2 offset = flake.restPosition - run.GetViewCentre();
        return std::abs(offset.x) <= HalfView().x && std::abs(offset.y) <= HalfView().y;
    };
    // A flake within half a view of the old centre is now two to four half views from the new one,
    // so the whole field starts outside the view.
    Camera().SetPosition(run.GetViewCentre() + Vector2(HalfView().x * 3, HalfView().y * 3));
    // One axis a frame.
    Frame();
    // After one frame the field has been brought over on one axis at most, so some flakes must
    // still be outside. The three frames that follow leave time for both axes.
    EXPECT_FALSE(std::ranges::all_of(particles, insideView));
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(std::ranges::all_of(particles, insideView));
    // Fading in over half a second and out from a second and a half, to a quarter at the end.
    for (const Particle& flake : particles) {
        if (flake.age < kFixedStep) continue;  // reused at the end of the frame, drawn anew on the next
        const double age = flake.age.GetTotalSeconds();
        // At 0.25 s the alpha is 0.5, and at the end, 7 s, it is 1 - 0.75 = 0.25.
        const double alpha = age < 0.5 ? age / 0.5 : age < 1 ? 1 : 1 - 0.75 * (age - 1.5) / 5.5;
        EXPECT_NEAR(flake.sprite->GetAlpha(), alpha, 1e-4) << age;
    }
    flakes.Detach();
    EXPECT_TRUE(particles.empty());
}

TEST_F(RunViewTest, ABurstIsFiveShrinkingFlashesOverItsElementNinetyFiveMillisecondsApart) {
    Begin();
    const auto element = std::make_shared<UiElement>("Target");
    element->SetSize(200, 120);
    BurstEmitter burst(*element);
    // Taken before Prepare, as the number to compare with at the end, whatever else listens to the
    // tick.
    const auto ticking = FrameTickService::Instance->Tick.GetHandlerCount();
    burst.Prepare();
    burst.Play();
    const std::vector<Particle>& flashes = burst.GetParticles();
    // Play shows the first flash at once, without waiting for a frame; the other four of the five
    // stay in the queue with the clock at zero.
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(burst.GetFreeQueue().size(), 4u);
    EXPECT_EQ(burst.GetEmitClock(), TimeSpan::Zero());
    EXPECT_TRUE(flashes.front().sprite->IsVisible());
    EXPECT_EQ(flashes.front().sprite->GetParent(), &element->GetNode());

    // Each flash by the frame on which it appeared.
    std::vector<std::pair<const SpriteNode*, int>> shown = {{flashes.front().sprite.get(), 0}};
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        for (const Particle& flash : flashes) {
            // The projection makes the search look at the sprite of each pair alone. A sprite seen
            // on an earlier frame must have begun to fade; a new one is noted with its frame.
            if (std::ranges::find(shown, flash.sprite.get(), &std::pair<const SpriteNode*, int>::first) !=
                shown.end()) {
                EXPECT_LT(flash.sprite->GetAlpha(), 1.0f);
                continue;
            }
            shown.emplace_back(flash.sprite.get(), frame);
            EXPECT_TRUE(flash.sprite->IsVisible());
            // Within a quarter of the element's larger side of its centre.
            EXPECT_LE(std::abs(flash.sprite->GetX()), 50.0f);
            // The limit is 200 / 4 = 50 on y as well, although the element is only 120 high,
            // because the larger side counts for both axes.
            EXPECT_LE(std::abs(flash.sprite->GetY()), 50.0f);
        }
    }
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(burst.GetFreeQueue().empty());
    // 95 ms is 5.7 frames: the clock keeps what is left over.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // The flashes are due at 95, 190, 285 and 380 ms, which fall on frames 6, 12, 18 and 23.
        // The gaps are 6, 6, 6 and 5, so both lengths have to be allowed.
        EXPECT_GE(shown[i].second - shown[i - 1].second, 5) << i;
        EXPECT_LE(shown[i].second - shown[i - 1].second, 6) << i;
    }
    // Each shrinks away within 150 ms, and none comes back.
    EXPECT_TRUE(flashes.empty());
    // The burst keeps its one handler after the last flash has gone, until it is detached.
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), ticking + 1);
    burst.Detach();
    EXPECT_EQ(FrameTickService::Instance->Tick.GetHandlerCount(), ticking) << "it stops following the frames";
}

TEST_F(RunViewTest, ACloudDriftsOneUnitAFrameAndComesBackFromTheRight) {
    Begin();
    DriftingSpriteEffect cloud(UiStyle::PressTint, 3, 7);
    EXPECT_EQ(cloud.GetLifetime(), TimeSpan::FromSeconds(0.6 * DisplayMetrics::ViewScale));
    EXPECT_EQ(cloud.GetCount(), 1);
    cloud.Start(run);
    const Particle& particle = cloud.GetParticles().front();
    const SpriteNode& sprite = *particle.sprite;
    EXPECT_EQ(sprite.GetColor(), UiStyle::PressTint);
    EXPECT_EQ(sprite.GetScale(), Vector2(4, 4));
    EXPECT_EQ(sprite.GetHorizontalAnchor(), Anchor::Near);
    EXPECT_EQ(sprite.GetVerticalAnchor(), Anchor::Centre);
    const float start = sprite.GetX();
    // The cloud starts with its anchored side on the right edge of the view and has its whole way
    // across before it.
    EXPECT_FLOAT_EQ(start, run.GetViewCentre().x + HalfView().x);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FLOAT_EQ(sprite.GetX(), start - 10);
    // The way across is the view's width and the sprite's own, at one unit a frame. With the ten
    // frames before, the cloud has passed the left edge by the end and must be back in the right
    // half.
    const int across = static_cast<int>(HalfView().x * 2 + sprite.GetWidth());
    for (int frame = 0; frame < across; ++frame) Frame();
    EXPECT_GT(sprite.GetX(), run.GetViewCentre().x);
    EXPECT_EQ(particle.age, TimeSpan::Zero()) << "it never ages";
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
    // The throttle is held for 240 steps at most, four seconds, and the loop ends at the first
    // step that shows a spark.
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
    // Frames and steps go on as in Wait, but the paused run must hold the sparks. Sixty frames are
    // a second, three times a spark's life, so sparks that still aged would all be gone.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        run.Step({{}, kFixedStep});
    }
    EXPECT_EQ(sparks.GetActiveCount(), flying);
    run.Resume();
    // Twenty-five steps are longer than the third of a second that a spark lives. Reversing then
    // takes the car off the wall, so that no contact throws new sparks, and the last sixty steps
    // let any late ones end.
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
