/*
 * Plays animations and element tweens through the shared AnimationManager and checks which
 * callbacks run, when, and with what values. Time advances only as the tests step frames, and Note
 * and TakeNotes record which completions arrived. Several tests restart, clear or destroy things
 * from inside a completion, while the manager is still in the middle of its pass, because that is
 * where its bookkeeping is most easily broken.
 */
#include "engine/animation/animation_manager.hpp"

#include "engine/animation/animation_library.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/animation/tweens.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

/// Whole milliseconds, as key times are, and just short of sixty frames.
constexpr TimeSpan kSecond = TimeSpan::FromMilliseconds(1000);
// Two frames last about 33 ms and three last 50 ms, so this ends in the third frame.
constexpr TimeSpan kBrief = TimeSpan::FromMilliseconds(40);
constexpr int kBriefFrames = 3;

class Animations : public support::UiFixture {
protected:
    // The only key frame sits at the end, so the ramp starts from the value given to Play: from 4
    // to 10, it stands at 7 half way.
    static auto Ramp(TimeSpan duration) {
        return MakeAnimation(duration, RepeatMode::Once,
                             EasedFloatKeyFrame(10, TimeOffset::FromPercent(100)));
    }

    AnimationManager& manager = *EngineServices::AnimationManager;
};

TEST_F(Animations, AnInstanceWritesAtOncePausesAndCompletesOnce) {
    float value = -1;
    int completions = 0;
    const auto instance = manager.Play(
        Ramp(kSecond), 4, [&](float v) { value = v; }, [&] { ++completions; });
    // Play writes the starting value itself, before any frame is stepped.
    EXPECT_EQ(value, 4);

    Step(30);
    instance->Pause();
    Step(100);
    EXPECT_NEAR(value, 7, 0.01);

    instance->Resume();
    Step(100);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST_F(Animations, ReleasingTheHandleStopsAnInstanceWithoutCompletion) {
    int calls = 0;
    const auto instance = manager.Play(
        Ramp(kBrief), [&](float) { ++calls; }, [&] { ++calls; });
    Note(instance->Stopped, "stopped");
    StopOnRelease(instance).Reset();
    Step(10);
    // The single call is the value written by Play; neither a later value nor the completion
    // follows.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeNotes(), "stopped");
}

TEST_F(Animations, ATweenRestartedFromItsOwnCompletionRunsAgain) {
    const auto box = AddBox(*layer, "box", {0, 0, 10, 10});
    int completions = 0;
    std::shared_ptr<MoveByTween> tween;
    tween = box->Animate<MoveByTween>(kBrief, Vector2(-30, 0), [&] {
        // Restarts the tween while its own completion is still running. Each run moves by -30 from
        // where the box then stands, which makes -90 after three.
        if (++completions < 3) box->Animate(tween);
    });
    Step(20);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(box->GetPosition(), Vector2(-90, 0));
}

TEST_F(Animations, ClearFromInsideAPassDropsTheRunningButSparesTheNew) {
    manager.Play(
        Ramp(kBrief), [](float) {},
        [&] {
            manager.Play(
                Ramp(kBrief), [](float) {}, [&] { Note("new"); });
            // Both other animations exist by now. "running" is dropped although it was due to
            // finish in this frame, while the one started during this pass survives.
            manager.Clear();
        });
    manager.Play(
        Ramp(kBrief), [](float) {}, [&] { Note("running"); });
    Step(20);
    EXPECT_EQ(TakeNotes(), "new");
}

TEST_F(Animations, ForgottenTweensRunFromTheElementsStateToTheirGoals) {
    const auto box = AddBox(*layer, "box", {0, 0, 20, 10});
    box->SetRotationDegrees(10);
    // The handles of these three are thrown away, so the manager alone has to keep the tweens
    // going.
    box->Animate<MoveToTween>(kSecond, Vector2(100, 100));
    box->Animate<FadeTween>(kSecond, 0.0f, EasingKind::EaseIn);
    box->Animate<RotateTween>(kSecond, 50.0f);
    const auto pulse = box->Animate<ScaleTween>(kSecond, 3.0f, RepeatMode::PingPong);

    Step(30);
    // Half way through: the fade has eased in by a quarter, leaving 0.75, and the rotation from 10
    // to 50 stands at 30.
    EXPECT_NEAR(box->GetX(), 45, 0.01);
    EXPECT_NEAR(box->GetOpacity(), 0.75, 0.01);
    EXPECT_NEAR(box->GetRotationDegrees(), 30, 0.01);
    Step(75);
    // The goal is where the centre goes: 100 less half of the 20 by 10 size gives 90 and 95.
    EXPECT_EQ(box->GetPosition(), Vector2(90, 95));
    // After 105 frames, or 1.75 seconds, the pulse is on its way back with a quarter left: 1 + 2 *
    // 0.25.
    EXPECT_NEAR(box->GetScale(), 1.5, 0.01);

    pulse->Stop();
    Step(10);
    EXPECT_NEAR(box->GetScale(), 1.5, 0.01);
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST_F(Animations, ATweenOutlivesDetachmentButEndsSilentlyWithItsElement) {
    struct FadesIn : UiElement {
        explicit FadesIn(std::function<void()> done) { Animate<FadeTween>(kBrief, 0.0f, std::move(done)); }
    };
    const auto kept = layer->Add<FadesIn>([&] { Note("kept"); });
    kept->SetParent(nullptr);
    std::make_shared<FadesIn>([&] { Note("destroyed"); }).reset();
    Step(kBriefFrames);
    EXPECT_EQ(TakeNotes(), "kept");
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST_F(Animations, AnElementMayBeDestroyedByItsOwnTweensCompletion) {
    auto box = std::make_shared<UiElement>();
    const WeakElement watch = box;
    // Lets go of the last reference from inside the element's own tween. The second tween is due
    // in the same frame and must not report completion.
    box->Animate<FadeTween>(kBrief, 0.0f, [&] { box.reset(); });
    box->Animate<ScaleTween>(kBrief, 0.0f, [&] { Note("too late"); });
    Step(kBriefFrames + 1);
    EXPECT_FALSE(watch);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Animations, TheLibraryKeepsTheFirstOfANameAndChecksTheValueType) {
    const auto named = [](const char* name) {
        auto animation = Ramp(kSecond);
        animation->SetName(name);
        return animation;
    };
    AnimationLibrary& library = *EngineServices::AnimationLibrary;
    const auto first = named("pulse");
    // Two are added, `first` and "Pulse": a repeated name and an empty one are refused, and case
    // matters.
    EXPECT_EQ(library.AddAll({first, named("pulse"), named(""), named("Pulse")}), 2);
    EXPECT_EQ(library.Get<float>("pulse"), first);
    EXPECT_EQ(library.Get<Vector2>("pulse"), nullptr);
}

}  // namespace
}  // namespace engine
