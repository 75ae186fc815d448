/*
 * Sends raw keys, buttons, touches and sensor samples into the hub of a headless platform and
 * checks what a game reads from the static state classes. What is sent waits until BeginUpdate,
 * which moves the state on by one update, so tests alternate sending, BeginUpdate and reading.
 * Overlays are offered input as it is sent, before the game, and what they take never reaches the
 * game. Results are written as short strings: for touches 2 is pressed, 1 moved and 3 released,
 * with a bar after each update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/game/overlay_stack.hpp"
#include "framework/input/accelerometer.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/pixels.hpp"

namespace framework {
namespace {

/// Notes what it is offered, takes Escape and the left of the screen, and may close itself.
struct Panel : Overlay {
    bool IsModal() const override { return modal; }
    // Returning true takes the touch. Each offer is noted first, so seen also holds the ones the
    // panel turned down.
    bool OnTouch(const TouchLocation& touch) override {
        seen += std::to_string(static_cast<int>(touch.state));
        return touch.position.x < 100;
    }
    bool OnKey(Keys key, bool down) override {
        seen += down ? "v" : "^";
        // With an owner set, this destroys the panel itself in the middle of the call. Nothing
        // after it may touch a member; the return line uses the parameter alone.
        if (owner) owner->reset();
        return key == Keys::Escape;
    }

    bool modal = false;
    std::string seen;
    std::unique_ptr<Panel>* owner = nullptr;
};

class Input : public testing::Test {
protected:
    /// The states of the touches in each of so many updates, such as "2|1|".
    std::string ReadTouches(int updates) {
        std::string states;
        for (int i = 0; i < updates; ++i) {
            input.BeginUpdate();
            for (const TouchLocation& touch : TouchPanel::GetState())
                states += std::to_string(static_cast<int>(touch.state));
            states += "|";
        }
        return states;
    }

    std::string ReadKey(Keys key, int updates) {
        std::string states;
        for (int i = 0; i < updates; ++i) {
            input.BeginUpdate();
            states += Keyboard::GetState().IsKeyDown(key) ? "#" : ".";
        }
        return states;
    }

    void Click(Vector2 position) {
        input.SendMouseButton(true, position);
        input.SendMouseButton(false, position);
    }

    support::HeadlessPlatform platform;
    InputHub& input = platform.GetInput();
};

TEST_F(Input, NoPressIsTooShortToBeSeenAndRepeatsAreIgnored) {
    // The second press is a repeat and is dropped. The other four changes to the same key take an
    // update each, down, up, down, up, so even a press released at once is seen for one update.
    for (const bool down : {true, true, false, true, false}) input.SendKey(Keys::Space, down);
    EXPECT_EQ(ReadKey(Keys::Space, 5), "#.#..");

    input.SendButton(Buttons::Start, true);
    input.SendButton(Buttons::Start, false);
    input.BeginUpdate();
    EXPECT_TRUE(GamePad::GetState().IsButtonDown(Buttons::Start));
    input.BeginUpdate();
    EXPECT_EQ(GamePad::GetState().buttons, 0U);
}

TEST_F(Input, ATouchIsPressedOnceMovedWhileHeldAndReleasedOnce) {
    input.SendMouseMove({5, 5});
    EXPECT_EQ(ReadTouches(1), "|");
    input.SendMouseButton(true, {10, 10});
    // Arrives before the first update, yet the press is still reported where it began, at (10,
    // 10); the new position shows in the update after it.
    input.SendMouseMove({20, 20});
    input.BeginUpdate();
    const TouchLocation press = TouchPanel::GetState()[0];
    EXPECT_EQ(press.position, Vector2(10, 10));
    EXPECT_TRUE(Mouse::GetState().leftButton);

    // The finger's number 0 must not be confused with the touch the mouse makes; the two get
    // different ids.
    input.SendTouch(0, TouchLocationState::Pressed, {50, 50});
    EXPECT_EQ(ReadTouches(2), "12|11|");
    EXPECT_EQ(TouchPanel::GetState()[0].id, press.id);
    EXPECT_EQ(TouchPanel::GetState()[0].position, Vector2(20, 20));
    EXPECT_NE(TouchPanel::GetState()[1].id, press.id);

    input.ReleaseAll();
    EXPECT_EQ(ReadTouches(2), "33||");
    Click({1, 1});
    EXPECT_EQ(ReadTouches(3), "2|3||");
}

TEST_F(Input, WhileNobodyReadsOnlyTheReleaseOfAKnownTouchWaits) {
    input.SendTouch(7, TouchLocationState::Pressed, {1, 1});
    EXPECT_EQ(ReadTouches(1), "2|");
    input.SendTouch(7, TouchLocationState::Released, {1, 1});
    // The game has seen touch 7 pressed, so its release is kept through the five unread updates.
    // This click began and ended unread and is dropped whole, or the game would later act on a
    // stale tap.
    Click({2, 2});
    for (int i = 0; i < 5; ++i) input.BeginUpdate();
    EXPECT_EQ(ReadTouches(2), "3||");
}

TEST_F(Input, AnOverlayKeepsAllOfWhatItTakesAndNoneOfTheRest) {
    Panel panel;
    platform.GetOverlays().Add(panel);
    input.SendMouseButton(true, {10, 10});
    // The panel took the press, so the move and the release follow it there, although at x 200 it
    // answers false. The game sees none of the three.
    input.SendMouseMove({200, 10});
    input.SendMouseButton(false, {200, 10});
    for (const bool down : {true, true, false}) input.SendKey(Keys::Escape, down);
    EXPECT_EQ(panel.seen, "213vv^");
    EXPECT_EQ(ReadKey(Keys::Escape, 1), ".");
    EXPECT_EQ(ReadTouches(1), "|");

    Click({200, 10});
    // Only the press is added: having turned it down, the panel is not offered the release, and
    // the game gets both.
    EXPECT_EQ(panel.seen, "213vv^2");
    EXPECT_EQ(ReadTouches(2), "2|3|");
}

TEST_F(Input, AModalOverlayHidesNewInputButLetsHeldInputGo) {
    input.SendKey(Keys::Up, true);
    input.SendAxes({.rightTrigger = 1});
    EXPECT_EQ(ReadKey(Keys::Up, 1), "#");

    auto alert = std::make_unique<Panel>();
    alert->modal = true;
    Panel beneath;
    platform.GetOverlays().Add(*alert, 1);
    platform.GetOverlays().Add(beneath, 0);
    // Up was pressed before the alert came, so its release must still reach the game, or the key
    // would seem held for as long as the alert is open. The click is new and stays hidden, even
    // though the panel does not take touches at x 200.
    input.SendKey(Keys::Up, false);
    Click({200, 10});
    EXPECT_EQ(ReadTouches(1), "|");
    EXPECT_EQ(ReadKey(Keys::Up, 1), ".");
    EXPECT_EQ(GamePad::GetState().axes.rightTrigger, 0);

    alert->owner = &alert;
    // The first press closes the alert, and the repeat and the release arrive when it is gone.
    // They still go neither to the game nor to the panel beneath.
    for (const bool down : {true, true, false}) input.SendKey(Keys::Enter, down);
    EXPECT_EQ(alert, nullptr);
    EXPECT_EQ(ReadKey(Keys::Enter, 2), "..") << "the key that closed it must not reach the game";
    EXPECT_EQ(beneath.seen, "");
    // The trigger was held all along. Its value is kept while the alert hides it, so it returns
    // without being sent again.
    EXPECT_EQ(GamePad::GetState().axes.rightTrigger, 1);
}

TEST_F(Input, UnpluggingTheControllerLetsGoOfIt) {
    input.SendGamePadConnected(true);
    input.SendButton(Buttons::A, true);
    input.SendAxes({.leftStick = {1, 0}});
    input.BeginUpdate();
    // No release and no centred stick are sent first; the disconnection alone has to clear both,
    // or the game would go on moving.
    input.SendGamePadConnected(false);
    input.BeginUpdate();
    EXPECT_EQ(GamePad::GetState().buttons, 0U);
    EXPECT_EQ(GamePad::GetState().axes.leftStick, Vector2::Zero);
}

TEST_F(Input, TheAccelerometerGivesSamplesOnlyWhileStarted) {
    EXPECT_FALSE(Accelerometer::IsSupported());
    input.SendAccelerometerPresent(true);
    // Sent before Start, so it is dropped and not kept as the first sample.
    input.SendAcceleration({1, 0, 0});
    Accelerometer::Start();
    EXPECT_FALSE(Accelerometer::GetLatestSample());
    input.SendAcceleration({0, 1, 0});
    EXPECT_EQ(Accelerometer::GetLatestSample(), Vector3(0, 1, 0));
    Accelerometer::Stop();
    EXPECT_FALSE(Accelerometer::GetLatestSample());
}

TEST(Keys, HaveTheirCodes) {
    // Names are matched in upper or lower case alike. A name that belongs to no key, such as F13
    // or an empty one, gives no value, which the loop turns into Keys::None and so into 0.
    const std::pair<const char*, int> cases[] = {{"back", 8}, {"Enter", 13},       {"LEFT", 37}, {"p", 47},
                                                 {"f", 70},   {"q", 81},           {"z", 90},    {"0", 48},
                                                 {"9", 57},   {"RightShift", 161}, {"F13", 0},   {"", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(static_cast<int>(ParseKey(name).value_or(Keys::None)), code) << name;
}

}  // namespace
}  // namespace framework
