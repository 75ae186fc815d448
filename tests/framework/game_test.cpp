/*
 * Checks the game loop: the order of component calls, how time advances, how window events are
 * followed and how many updates a second come out on different displays. Components append their
 * calls to one shared trace, which the tests compare as text. Some tests step the loop by hand
 * with StepUpdate and StepDraw; those that call Run need a component to end the loop from within
 * its own update. The frame pacer is also tested alone, with made-up frame times and no waiting.
 */
#include "framework/game/game.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "base/main_thread.hpp"
#include "framework/game/frame_pacer.hpp"
#include "framework/game/overlay_stack.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/pixels.hpp"

namespace framework {
namespace {

using namespace std::chrono_literals;

/// Writes each call it gets into a shared trace.
class Tracer : public DrawableGameComponent {
public:
    // The trace is held by reference and written to even by the destructor, so it has to outlive
    // the game that owns the component.
    Tracer(Game& game, std::string& trace, std::string name)
        : DrawableGameComponent(game), trace_(trace), name_(std::move(name)) {}
    ~Tracer() override { Note("destroy"); }

    void Update(const GameTime& gameTime) override {
        Note("update");
        time = gameTime;
        if (onUpdate) onUpdate();
    }
    void Draw(const GameTime&) override { Note("draw"); }

    GameTime time;
    std::function<void()> onUpdate;
    bool failsToUnload = false;

private:
    void LoadContent() override { Note("load"); }
    void UnloadContent() override {
        Note("unload");
        if (failsToUnload) throw std::runtime_error("expected by the test");
    }
    void Note(const std::string& call) { trace_ += call + ":" + name_ + " "; }

    std::string& trace_;
    std::string name_;
};

class GameLoop : public testing::Test {
protected:
    std::string TakeTrace() { return std::exchange(trace, {}); }

    // SDL answers 1 when the event was queued, and 0 or less when it was filtered out or failed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void PushWindowEvent(SDL_WindowEventID id) {
        Push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id)}});
    }

    support::HeadlessPlatform platform;
    std::string trace;
};

TEST_F(GameLoop, ComponentsLiveInListOrderAndAreAllDisposedBeforeAnyIsDestroyed) {
    {
        Game game;
        auto& a = game.AddComponent<Tracer>(trace, "a");
        auto& b = game.AddComponent<Tracer>(trace, "b");
        const auto exiting = game.Exiting.Subscribe([&] { trace += "exiting "; });
        game.StepUpdate();
        game.StepDraw();
        EXPECT_EQ(TakeTrace(), "load:a load:b update:a update:b draw:a draw:b ");

        // The two switches are separate: a hidden component is still updated and a disabled one
        // still drawn.
        a.SetVisible(false);
        b.SetEnabled(false);
        // Adds to the list while it is being walked. The newcomer is loaded and updated within the
        // same step.
        a.onUpdate = [&] { game.AddComponent<Tracer>(trace, "c"); };
        game.StepUpdate();
        // Skips a single draw; the StepDraw after the next one works again.
        game.SuppressDraw();
        EXPECT_FALSE(game.StepDraw());
        game.StepDraw();
        EXPECT_EQ(TakeTrace(), "update:a load:c update:c draw:b draw:c ");

        a.failsToUnload = true;
        game.Close();
        // After Close a step does nothing: a would otherwise be updated and add another component.
        game.StepUpdate();
    }
    // Unloading follows the list order and goes on after a throws. Destruction comes later, in
    // reverse. The inner scope ends the game so that this can be checked.
    EXPECT_EQ(trace, "exiting unload:a unload:b unload:c destroy:c destroy:b destroy:a ");
}

TEST_F(GameLoop, TimeStandsStillWhileInactiveButTheQueueRuns) {
    Game game;
    const auto& tracer = game.AddComponent<Tracer>(trace, "a");
    game.StepUpdate();
    int calls = 0;
    const auto soon = MainThread::Post([&] { ++calls; });
    const auto later = MainThread::PostAfter(kFixedStep, [&] { ++calls; });

    game.SetActive(false);
    // Posted work runs while the game is inactive, but the delay of the second call does not count
    // down, so only one call has come after ten steps.
    for (int i = 0; i < 10; ++i) game.StepUpdate();
    EXPECT_EQ(calls, 1);
    game.SetActive(true);
    game.StepUpdate();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tracer.time.elapsed.GetTicks(), 166'666);
    // Two active steps in all; the ten inactive ones added nothing.
    EXPECT_EQ(tracer.time.total.GetTicks(), 2 * 166'666);
}

TEST_F(GameLoop, OverlaysRunOverAHaltedGame) {
    struct HaltedGame : Game {
        // Leaves out the base class's update, which is what updates the components: a is loaded
        // and drawn but never updated.
        void Update(const GameTime&) override {}
    } game;
    struct Banner : Overlay {
        std::string* trace;
        void Update(const GameTime&) override { *trace += "update:banner "; }
        void Draw(GraphicsDevice&) override { *trace += "draw:banner "; }
    } banner;
    banner.trace = &trace;
    game.AddComponent<Tracer>(trace, "a");
    game.GetOverlays().Add(banner);
    game.StepUpdate();
    game.StepDraw();
    EXPECT_EQ(trace, "load:a update:banner draw:a draw:banner ");
}

TEST_F(GameLoop, RunFollowsTheWindowSystemsEvents) {
    Game game;
    auto& tracer = game.AddComponent<Tracer>(trace, "a");
    std::string story;
    const auto lost = game.Deactivated.Subscribe([&] {
        story += "inactive ";
        // Brings the game back at once, since the test has no real window manager to do it.
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    const auto gained = game.Activated.Subscribe([&] { story += "active "; });
    const auto exiting = game.Exiting.Subscribe([&] { story += "exiting"; });

    // Each stage waits for what the one before it sent.
    int stage = 0;
    tracer.onUpdate = [&] {
        const auto touches = TouchPanel::GetState();
        if (stage == 0) {
            Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_P}}});
            // A mouse event that SDL made up from a touch. It must be ignored, so the next stage
            // expects a single touch, at the place of the real click.
            Push({.button = {
                      .type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}});
            Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 80, .y = 45}});
            ++stage;
        } else if (stage == 1 && Keyboard::GetState().IsKeyDown(Keys::Pause)) {
            // More or fewer touches than one give a zero vector, which fails the comparison.
            EXPECT_EQ(touches.size() == 1 ? touches[0].position : Vector2(), Vector2(80, 45));
            // No key-up was sent for P. The next stage finds the key up because going inactive
            // lets go of held keys.
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            ++stage;
        } else if (stage == 2 && Keyboard::GetState().IsKeyUp(Keys::Pause)) {
            Push({.type = SDL_QUIT});
            ++stage;
        }
        // Ends a run in which a stage never comes; the check after Run then reports it.
        if (tracer.time.total > TimeSpan::FromSeconds(2)) game.Exit();
    };
    game.Run();
    EXPECT_EQ(stage, 3);
    EXPECT_FALSE(tracer.time.total > TimeSpan::FromSeconds(2));
    EXPECT_EQ(story, "inactive active exiting");
}

/// Draws as a display with that refresh rate presents: each frame waits for the next refresh.
class RefreshingDisplay : public DrawableGameComponent {
public:
    RefreshingDisplay(Game& game, int hertz)
        : DrawableGameComponent(game), period_(std::chrono::nanoseconds(1'000'000'000 / hertz)) {}

    void Update(const GameTime&) override { ++updates; }
    void Draw(const GameTime&) override {
        const auto sinceStart = std::chrono::steady_clock::now() - start;
        // Counts the whole periods since the start and waits for the end of the current one. At 60
        // Hz, 20 ms after the start, that is 1 + 1 = 2 periods, or about 33.3 ms. Measuring from a
        // fixed start keeps errors from adding up.
        std::this_thread::sleep_until(start + (sinceStart / period_ + 1) * period_);
    }

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int updates = 0;

private:
    std::chrono::nanoseconds period_;
};

TEST_F(GameLoop, RunsSixtyUpdatesASecondOnDisplaysOfEveryRate) {
    constexpr auto kMeasured = 1500ms;
    for (const int hertz : {60, 75, 144}) {
        Game game;
        auto& display = game.AddComponent<RefreshingDisplay>(hertz);
        auto& tracer = game.AddComponent<Tracer>(trace, "a");
        tracer.onUpdate = [&] {
            if (std::chrono::steady_clock::now() - display.start >= kMeasured) game.Exit();
        };
        game.Run();
        // Loose enough for a busy machine, and far from the 112 and 216 of a loop that follows the display.
        EXPECT_NEAR(display.updates, 90, 9) << hertz << " Hz";
        EXPECT_NEAR(tracer.time.total.GetTotalSeconds(), 1.5, 0.15) << hertz << " Hz";
    }
}

TEST(FramePacer, GivesSixtyUpdatesASecondOnAnyDisplay) {
    for (const int hertz : {24, 30, 59, 60, 75, 144, 240}) {
        // The same step as in the game: 166,666 ticks of 100 ns.
        FramePacer pacer(16'666'600ns);
        int updates = 0;
        // Ten seconds of frames, so 600 updates are due. At 24 Hz a frame is worth 2.5 updates,
        // and the pacer has to carry the half over.
        for (int frame = 0; frame < 10 * hertz; ++frame) updates += pacer.Advance(1'000'000'000ns / hertz);
        EXPECT_NEAR(updates, 600, 1) << hertz;
    }
}

TEST(FramePacer, SmoothsJitterAndForgetsMostOfAStall) {
    FramePacer pacer(16'666'600ns);
    // Every other frame is 1 ms short of a full step and the next as much too long, yet each must
    // give exactly one update.
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(pacer.Advance(frame % 2 ? 17'666'600ns : 15'666'600ns), 1);
    // Three seconds are worth 180 updates, but only 5 are made up. The rest is dropped, not saved,
    // as the following short frame gives none.
    EXPECT_EQ(pacer.Advance(3s), 5);
    EXPECT_EQ(pacer.Advance(1ms), 0);
}

}  // namespace
}  // namespace framework
