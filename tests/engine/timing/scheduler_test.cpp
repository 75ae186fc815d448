/*
 * Steps the scheduler by hand with fixed frame times and records which timers fire in which frame.
 * Each timer adds its letter to a string and each frame adds a bar, so the string shows both the
 * order and the frame.
 */
#include "engine/timing/scheduler.hpp"

#include <string>

#include "base/lifetime.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

constexpr TimeSpan Ms(int milliseconds) {
    return TimeSpan::FromMilliseconds(milliseconds);
}

class Timers : public support::EngineTest {
protected:
    /// Each frame ends with a bar in `fired`.
    void Advance(TimeSpan frame, int count = 1) {
        for (int i = 0; i < count; ++i) {
            scheduler.Update({.total = {}, .elapsed = frame});
            fired += '|';
        }
    }

    Scheduler& scheduler = *EngineServices::Scheduler;
    std::string fired;
    const std::function<void(char)> note = [this](char name) { fired += name; };
    // Declared last and so destroyed first, before the `note` and `fired` that the callbacks use.
    Lifetime lifetime;
};

TEST_F(Timers, FireWhenDueAndAFrameLaterWithStoredArguments) {
    lifetime += scheduler.After(Ms(300), note, 's');
    lifetime += scheduler.After(Ms(300), [this] { note('p'); });
    lifetime += scheduler.At(Ms(-5), note, 'a');
    lifetime += scheduler.Every(Ms(200), note, 'e');
    // Both delays of 300 are due in the third frame, but `s`, with its stored argument, comes in
    // the fourth. The repeating `e` keeps to 200, 400 and 600.
    Advance(Ms(100), 6);
    EXPECT_EQ(fired, "a|e|p|se||e|");
}

TEST_F(Timers, OneMadeByACallbackWaitsForTheNextFrame) {
    lifetime += scheduler.After({}, [this] { lifetime += scheduler.After({}, [this] { note('x'); }); });
    Advance(Ms(100), 3);
    EXPECT_EQ(fired, "|x||");
}

TEST_F(Timers, RepeatsCatchUpButNeverSpin) {
    const Subscription counted = scheduler.Every(Ms(100), 3, note, 'c');
    lifetime += scheduler.Every(TimeSpan::Zero(), note, '0');
    lifetime += scheduler.Every(Ms(-1), note, 'n');
    // Four repeats fit into 450, but the count stops `c` at three. Intervals of zero or less fire
    // once a frame.
    Advance(Ms(450), 2);
    EXPECT_EQ(fired, "ccc0n|0n|");
    EXPECT_FALSE(counted.IsConnected());
}

TEST_F(Timers, ACallbackMayCancelItsOwnAndOtherTimers) {
    auto captured = std::make_shared<char>('x');
    const std::weak_ptr<char> watched = captured;
    lifetime += scheduler.Every(Ms(100), [this, captured = std::move(captured)] {
        // Cancels the running timer too, so its captures must last until the call returns. `y`,
        // due in the same frame, no longer fires.
        lifetime.Clear();
        note(*captured);
    });
    lifetime += scheduler.After(Ms(100), note, 'y');
    Advance(Ms(500), 2);
    EXPECT_EQ(fired, "x||");
    EXPECT_TRUE(watched.expired());
}

TEST_F(Timers, OneThatThrewDoesNotFireAgain) {
    lifetime += scheduler.Every(Ms(100), [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(Advance(Ms(100)), std::runtime_error);
    EXPECT_NO_THROW(Advance(Ms(100)));
}

}  // namespace
}  // namespace engine
