/*
 * Pins down how `Event`, `Subscription`, `Lifetime` and `FrameDisposal` behave when handlers come,
 * go or destroy things in the middle of a call. Most cases collect letters or digits in a string,
 * so that one comparison shows both which handlers ran and in what order.
 */
#include "base/event.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/frame_disposal.hpp"
#include "base/lifetime.hpp"

namespace base {
namespace {

TEST(Event, CallsHandlersInOrderUntilTheirHandlesGo) {
    Event<int> event;
    std::string calls;
    Subscription first = event.Subscribe([&](int value) { calls += 'a' + std::to_string(value); });
    // A handler may leave out the event's argument.
    const Subscription second = event.Subscribe([&] { calls += 'b'; });

    event.Raise(1);
    first.Reset();
    event.Raise(2);

    EXPECT_EQ(calls, "a1bb");
    EXPECT_EQ(event.GetHandlerCount(), 1u);
}

TEST(Event, SkipsAHandlerRemovedDuringARaiseAndHoldsBackOneAdded) {
    Event<> event;
    std::string calls;
    Subscription self, later, added;
    // A string of 100 characters keeps its text on the heap, so reading it after a premature
    // destruction would touch freed memory.
    self = event.Subscribe([&, name = std::string(100, 'a')] {
        self.Reset();
        later.Reset();
        added = event.Subscribe([&] { calls += 'c'; });
        calls += name[0];  // the captures of a handler outlive its own removal
    });
    later = event.Subscribe([&] { calls += 'b'; });

    event.Raise();
    EXPECT_EQ(calls, "a");
    event.Raise();
    EXPECT_EQ(calls, "ac");
}

// Raise 0 calls raise 1 and that calls raise 2 before the second handler has run at all. The
// innermost raise therefore writes first, and unwinding adds 1 and 0: `210`.
TEST(Event, CanBeRaisedFromItsOwnHandler) {
    Event<int> event;
    std::string calls;
    Lifetime lifetime;
    lifetime += event.Subscribe([&](int depth) {
        if (depth < 2) event.Raise(depth + 1);
    });
    lifetime += event.Subscribe([&](int depth) { calls += std::to_string(depth); });

    event.Raise(0);

    EXPECT_EQ(calls, "210");
}

TEST(Event, MayDieDuringItsOwnRaise) {
    auto event = std::make_unique<Event<>>();
    bool laterRan = false;
    // The handler destroys the event that is calling it. The raise must stop there, and both
    // subscriptions outlive their event.
    const Subscription killer = event->Subscribe([&] { event.reset(); });
    const Subscription later = event->Subscribe([&] { laterRan = true; });

    event->Raise();

    EXPECT_FALSE(laterRan);
    EXPECT_FALSE(later.IsConnected());
}

TEST(Event, SurvivesAHandlerThatOwnsIt) {
    auto event = std::make_shared<Event<>>();
    const std::weak_ptr watch = event;
    // The event owns a handler that owns the event. Only `Reset` breaks the ring, and the event
    // then dies while its own handler is being removed.
    Subscription subscription = event->Subscribe([event] {});
    event.reset();

    subscription.Reset();

    EXPECT_TRUE(watch.expired());
}

TEST(Lifetime, ClearingSilencesHandlersAndGuardedCallbacks) {
    Event<> event;
    Lifetime lifetime;
    int calls = 0;
    lifetime += event.Subscribe([&] { ++calls; });
    auto guarded = lifetime.Guard([&](int amount) { calls += amount; });
    guarded(10);

    lifetime.Clear();
    event.Raise();
    // Still callable after the clear, but without effect: the total stays at the 10 of the first
    // call.
    guarded(10);

    EXPECT_EQ(calls, 10);
}

TEST(FrameDisposal, FreesAtTheFlushAlsoWhatADestructorDefers) {
    struct Parent {
        // Runs during the flush and defers once more; the same flush has to free the child too.
        ~Parent() { FrameDisposal::Defer(std::move(child)); }
        std::shared_ptr<int> child = std::make_shared<int>();
    };
    auto parent = std::make_unique<Parent>();
    const std::weak_ptr child = parent->child;

    FrameDisposal::Defer(std::move(parent));
    EXPECT_FALSE(child.expired());
    FrameDisposal::Flush();
    EXPECT_TRUE(child.expired());
}

}  // namespace
}  // namespace base
