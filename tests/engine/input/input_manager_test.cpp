/*
 * Drives the input manager with simulated keys, touches, a mouse and a controller, and reads back
 * what reached the handlers. Input is sent first and arrives when the fixture steps the game;
 * handlers leave notes, which TakeNotes returns as one string for comparison. The order of the
 * notes is therefore the order of dispatch. Bindings are made either by tag, or by a handle that a
 * test stores in lifetime.
 */
#include "engine/input/input_manager.hpp"

#include <fmt/core.h>

#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

class Input : public support::UiFixture {
protected:
    KeyHandler Noting(std::string name, bool answer) {
        // The name is captured by value, since the handler runs long after this call has returned.
        // The answer tells the manager whether the key is taken, which ends the dispatch.
        return [this, name, answer](Keys, bool pressed) {
            Note((pressed ? "+" : "-") + name);
            return answer;
        };
    }

    InputManager& input = *EngineServices::InputManager;
};

TEST_F(Input, TheFirstBindingToTakeAKeyEndsItsDispatchAndReleasesComeFirst) {
    input.AddKeyHandler("test", Keys::W, Noting("w", true));
    input.AddKeyHandler("test", Keys::A, Noting("declines", false));
    input.AddKeyHandler("test", Keys::A, Noting("takes", true));
    input.AddKeyHandler("test", Keys::A, Noting("never", true));
    GetInput().SendKey(Keys::A, true);
    Step(60);
    GetInput().SendKey(Keys::W, true);
    // W went down before A came up, but both arrive in one step, and the releases are handed out
    // first.
    GetInput().SendKey(Keys::A, false);
    Step();
    EXPECT_EQ(TakeNotes(), "+declines +takes -declines -takes +w");
}

TEST_F(Input, RepeatsArriveAsPressesAfterHalfASecondAndDoNotLeakPastAPressBinding) {
    const auto noteRepeats = [this](Keys, bool pressed, int repeat) {
        Note(fmt::format("{}{}", pressed ? "+" : "-", repeat));
        return true;
    };
    lifetime += input.BindKeyRepeat(Keys::A, noteRepeats);
    HitKey(Keys::A, 39);
    EXPECT_EQ(TakeNotes(), "+0 +1 +2 +3 -0");

    // The plain binding comes first and takes the key, so the repeats of W must not slip through
    // to the second one.
    lifetime += input.BindKey(Keys::W, Noting("w", true));
    lifetime += input.BindKeyRepeat(Keys::W, noteRepeats);
    HitKey(Keys::W, 39);
    EXPECT_EQ(TakeNotes(), "+w -w");
}

TEST_F(Input, HandlersMayAddAndRemoveBindingsDuringADispatch) {
    input.AddKeyHandler("scene", Keys::A, [this](Keys, bool) {
        // This removes the handler that is running, which still uses its captures afterwards. The
        // handler added next misses the press under way and first hears the release.
        input.RemoveKeyHandlers("scene");
        input.AddKeyHandler("next", Keys::A, Noting("next", false));
        Note("switched");
        return false;
    });
    input.AddKeyHandler("scene", Keys::A, Noting("removed by tag", false));
    input.RemoveKeyHandler(input.AddKeyHandler("other", Keys::A, Noting("removed by token", false)));
    input.BindKey(Keys::A, Noting("released handle", false)).Reset();
    HitKey(Keys::A);
    EXPECT_EQ(TakeNotes(), "switched -next");
    EXPECT_TRUE(input.HasKeyHandlers("next"));
    EXPECT_FALSE(input.HasKeyHandlers("scene") || input.HasKeyHandlers("other") || input.HasKeyHandlers(""));
}

TEST_F(Input, NothingGetsThroughWhileSwitchedOffAndNoButtonIsLeftPressed) {
    const auto button = AddButton(*layer, "click", {0, 0, 100, 100});
    lifetime += input.BindKey(Keys::A, Noting("a", true));
    Press({50, 50});
    input.SetEnabled(false);
    // The button never sees this release, so switching off has to let go of it, or it would stay
    // pressed.
    Release({500, 500});
    Tap({50, 50});
    HitKey(Keys::A);
    input.SetEnabled(true);
    Step(3);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_EQ(button->GetState(), ControlState::Normal);
}

TEST_F(Input, AControllerReportsItsAxesWithADeadZoneAndCentresThemWhenUnplugged) {
    std::vector<float> axes;
    lifetime += input.NavigationDeviceChanged.Subscribe([this](bool on) { Note(on ? "in" : "out"); });
    lifetime += input.AnalogInputChanged.Subscribe(
        [&](float lx, float ly, float rx, float ry, float rt, float lt) { axes = {lx, ly, rx, ry, rt, lt}; });
    GetInput().SendGamePadConnected(true);
    GetInput().SendAxes({.leftStick = {-1, 0.1f}, .rightStick = {0, 1}, .leftTrigger = 0, .rightTrigger = 1});
    Step(2);
    // The 0.1 falls in the dead zone and becomes 0. The right trigger comes before the left, hence
    // 1, 0 at the end.
    EXPECT_EQ(axes, std::vector<float>({-1, 0, 0, 1, 1, 0}));

    GetInput().SendGamePadConnected(false);
    Step(2);
    EXPECT_EQ(axes, std::vector<float>(6, 0));
    EXPECT_EQ(TakeNotes(), "in out");
}

TEST_F(Input, TheMousePassCanStandInForTouches) {
    AddButton(*layer, "click", {0, 0, 100, 100});
    // The manager's own input is off, so the click can only come from the calls to UpdateMouse.
    input.SetEnabled(false);
    for (const bool down : {true, false}) {
        GetInput().SendMouseButton(down, {50, 50});
        Step();
        input.UpdateMouse();
    }
    EXPECT_EQ(TakeNotes(), "click");
}

}  // namespace
}  // namespace engine
