/*
 * Steps emitters, particles and sounds through a real Scenegraph, a thirtieth of a second at a
 * time, and checks what each step leaves behind. A test builds an emitter from a JSON description
 * of its particle, adds it to the scene and then reads the emitter's list and counters. Lifetimes
 * are judged from outside: a node is over once the scene no longer counts it. Sounds also need a
 * theme with the audio capability, which the fixture writes only for the tests that ask for it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/effects/audio_node.hpp"
#include "publisher/bubblegui/effects/emitter_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {
namespace {

using testing::BubbleFixture;

constexpr double kStep = 1.0 / 30;

class Effects : public BubbleFixture {
protected:
    Effects() {
        WriteThemeImage("spark", Image(2, 2, Color::White));
        // 200 ms is six steps of kStep, the length the sound test counts against.
        bundle.WriteTone(fmt::format("{}.bundle/audio/bubble_pop.wav", kTheme),
                         TimeSpan::FromMilliseconds(200));
    }

    // `most` caps both the total and the number alive at once; a test that needs them to differ
    // sets the active limit again after this call. The particle goes under `objectProperties`, the
    // level at which the emitter is given its description.
    std::shared_ptr<EmitterNode> AddEmitter(Json particle, double duration, float rate, std::uint32_t most) {
        auto emitter =
            std::make_shared<EmitterNode>(resources, scene, Json{{"objectProperties", std::move(particle)}});
        emitter->SetDuration(duration);
        emitter->SetNumberOfObjectsToEmitPerSecond(rate);
        emitter->SetMaximumNumberOfObjectsToEmit(most);
        emitter->SetMaximumNumberOfObjectsActive(most);
        scene.AddNode(emitter);
        return emitter;
    }
    // The second argument is the same span counted in thirtieths of a second, so it stays 1 only
    // while kStep is 1/30.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.UpdateWithTimestep(kStep, 1);
    }
    // Must run before the theme is set on a new ThemeManager; the tests replace the manager
    // afterwards so that the theme is read with this file in place.
    void AllowSound() {
        WriteThemeFile("Info.plist",
                       PropertyList("<key>Capabilities</key><array><string>audio</string></array>"));
    }

    // As a member of the derived class it is destroyed before the members of BubbleFixture, so its
    // nodes go while those still exist.
    Scenegraph scene;
    const Json spark = {{"image", "spark"}, {"identifier", "spark"}, {"duration", 1.0}};
};

// At 1000 a second some 33 particles are due in the first step, and the maximum of 1 cuts them to
// one. The particle is 31/30 s old after 31 steps, past its one second.
TEST_F(Effects, AnEmitterMakesItsParticlesAndLeavesOnceTheyAreGone) {
    const auto emitter = AddEmitter(spark, 2.0, 1000, 1);
    Step();
    ASSERT_EQ(emitter->GetEmittedObjects().size(), 1u) << "the rate is caught up at once, up to the maximum";
    EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 1u);
    EXPECT_DOUBLE_EQ(emitter->GetEmittedObjects()[0]->time, kStep) << "aged in the update that made it";
    Step(30);
    EXPECT_TRUE(emitter->GetEmittedObjects().empty()) << "its second has passed";
    EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 1u);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1) << "but the emitter's two seconds have not";
    // This makes 62 steps, or 2.07 s, clear of the emitter's two seconds whichever way the sums
    // round.
    Step(30);
    Step();
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
}

// A rate of 0.2 gives a period of 5 s, with the first particle due at the start. The first is dead
// after one second, so the active limit of 1 does not hold back the second.
TEST_F(Effects, ASlowRateEmitsAtEachMultipleOfItsPeriod) {
    const auto emitter = AddEmitter(spark, 100, 0.2f, 100);
    emitter->SetMaximumNumberOfObjectsActive(1);
    Step();
    EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 1u);
    Step(148);  // to 4.97 s
    EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 1u);
    Step(2);  // past 5 s
    EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 2u);

    emitter->SetDuration(0);  // the creator ends it early
    // The second particle is at least one step old here, so 31 more steps take it past its second,
    // and the emitter can leave with it.
    Step(31);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
}

TEST_F(Effects, ParticlesMoveGrowAndFadeLateInTheirLife) {
    // The direction (3, 4) has length 5 and is normalised to (0.6, 0.8). The scale is multiplied
    // by 1.03 at each step, giving 1.03^7, about 1.23, after seven.
    const Json fading = {{"image", "spark"},    {"identifier", "spark"}, {"duration", 0.35},
                         {"speed", 30},         {"directionX", 3},       {"directionY", 4},
                         {"scaleFactor", 1.03}, {"targetAlphaMult", 0},  {"rotateZ", "fast"}};
    const auto emitter = AddEmitter(fading, 1, 1000, 1);
    Step();
    // The reference stays good only while the particle lives: 0.35 s allows ten steps, and the
    // test takes seven.
    const EmittedObjectWrapper& particle = *emitter->GetEmittedObjects().at(0);
    EXPECT_FLOAT_EQ(particle.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(particle.direction.y, 0.8f);
    EXPECT_FLOAT_EQ(particle.position.x, 0.6f) << "30 points a second for one step";
    EXPECT_FLOAT_EQ(particle.scale.x, 1.03f);
    EXPECT_EQ(particle.rotation.x, 0) << "a rate that is no number counts as none";
    Step(5);  // 0.2 s of age
    EXPECT_EQ(particle.alphaMultiplier, 1);
    Step();  // 0.233 s: p = 0.667
    // With p = 0.667 the multiplier is 1 - 0.15 * 0.667 = 0.9; a step earlier, at p = 0.571,
    // fading had not begun.
    EXPECT_NEAR(particle.alphaMultiplier, 1 - 0.15 * (7.0 / 30 / 0.35), 1e-5);
    EXPECT_NEAR(particle.scale.y, std::pow(1.03, 7), 1e-4);
}

TEST_F(Effects, RingsAndDiscsScatterParticlesAroundTheEmitter) {
    const auto ring = AddEmitter(spark, 1, 1000, 20);
    ring->SetEmitterType(EmitterType::Ring);
    ring->SetDiameter(100);
    ring->SetPosition({100, 100});
    const auto disc = AddEmitter(spark, 1, 1000, 20);
    disc->SetEmitterType(EmitterType::Disc);
    disc->SetDiameter(100);
    disc->SetPosition({-100, 0});
    // Seeded after both emitters are set up and before the step that places the particles, so each
    // run scatters them alike.
    resources.random->Seed(7);
    Step();
    ASSERT_EQ(ring->GetEmittedObjects().size(), 20u);
    for (const auto& particle : ring->GetEmittedObjects()) {
        const Point2f offset = particle->position - Point2f{100, 100};
        EXPECT_NEAR(offset.Length(), 50, 1e-3) << "on the ring";
        EXPECT_NEAR(particle->direction.x * 50, offset.x, 1e-3) << "moving outwards";
        // Rotation is in radians and runs against the angle from the y axis: a particle directly
        // to the right, at offset (50, 0), has a rotation of -pi/2.
        EXPECT_NEAR(std::sin(-particle->rotation.x) * 50, offset.x, 1e-3) << "turned to face outwards";
    }
    for (const auto& particle : disc->GetEmittedObjects())
        EXPECT_LE((particle->position - Point2f{-100, 0}).Length(), 50.001f);
}

TEST_F(Effects, ADescriptionWithoutAPictureMakesNoParticle) {
    const struct {
        const char* name;
        Json particle;
    } cases[] = {
        {"no image", {{"identifier", "x"}, {"duration", 1}}},
        {"no identifier", {{"image", "spark"}, {"duration", 1}}},
        {"empty strings", {{"image", ""}, {"identifier", ""}}},
        {"wrong types", {{"image", 5}, {"identifier", true}}},
    };
    for (const auto& c : cases) {
        // The node count below is taken over the whole scene, so each case relies on the emitter
        // of the one before having left. Four steps are 0.13 s, past the duration of 0.1.
        const auto emitter = AddEmitter(c.particle, 0.1, 100, 5);
        Step();
        EXPECT_EQ(emitter->GetTotalNumberOfObjectsEmitted(), 0u) << c.name;
        Step(3);
        EXPECT_EQ(scene.NumberOfNodesInScene(), 0) << c.name << ": it ends when its time is over";
    }
    // The particle still counts towards the total, although the update that makes it also releases
    // it.
    const auto undying = AddEmitter({{"image", "spark"}, {"identifier", "spark"}}, 1, 30, 5);
    Step();
    EXPECT_EQ(undying->GetTotalNumberOfObjectsEmitted(), 1u);
    EXPECT_TRUE(undying->GetEmittedObjects().empty()) << "no duration: released before it is ever drawn";
}

TEST_F(Effects, AnEndlessEmitterKeepsCountingTime) {
    // Just inside the range of a float, so no number of steps brings the emitter to its end.
    const auto highlight = AddEmitter(spark, 3.4e38, 1, 1);
    Step(3);
    EXPECT_DOUBLE_EQ(highlight->GetTime(), 3 * kStep);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1);
}

TEST_F(Effects, SoundsPlayOnlyWithTheGamesSoundOnAndAnAudioTheme) {
    // The volume is deliberately no number; the sound must still play once it is allowed.
    const Json pop = {{"name", "bubble_pop"}, {"extension", "wav"}, {"volume", "loud"}};
    EXPECT_FALSE(AudioNode::Create(resources, scene, pop)) << "the theme lacks the capability";
    EXPECT_EQ(CountLogLines("Failed to start audio playback"), 0);

    AllowSound();
    ThemeManager& themes = resources.themes;
    themes = ThemeManager();
    themes.SetTheme(kTheme);
    bool soundOn = false;
    // The callback reads the local by reference, so changing `soundOn` takes effect at the next
    // Create without setting it again.
    resources.isSoundOn = [&] { return soundOn; };
    EXPECT_FALSE(AudioNode::Create(resources, scene, pop)) << "the game's sound is off";
    soundOn = true;
    const auto node = AudioNode::Create(resources, scene, pop);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->IsPlaying());
    EXPECT_FALSE(node->IsCollisionEnabled());

    // No such tone was written. Unlike the two refusals above, this failure leaves a line in the
    // log.
    EXPECT_FALSE(AudioNode::Create(resources, scene, {{"name", "bubble_gone"}, {"extension", "wav"}}));
    EXPECT_EQ(CountLogLines("Failed to start audio playback"), 1);

    scene.AddNode(node);
    // Six steps only just reach the tone's 200 ms, and the node is still there; two more make 0.27
    // s.
    Step(6);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1);
    Step(2);  // 0.2 s have passed
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    EXPECT_FALSE(node->IsPlaying()) << "shut down as it left";
}

TEST_F(Effects, ParticlesWithASoundPlayItAsTheyAreMade) {
    AllowSound();
    resources.themes = ThemeManager();
    resources.themes.SetTheme(kTheme);
    Json loud = spark;
    loud["audio"] = {{"name", "bubble_pop"}, {"extension", "wav"}};
    AddEmitter(loud, 1, 1000, 2);
    Step();
    // The sounds made during the first update are not counted until the second has run.
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1);
    Step();
    EXPECT_EQ(scene.NumberOfNodesInScene(), 3) << "the emitter and a sound for each of its two particles";
}

}  // namespace
}  // namespace bubblegui
