#pragma once

#include <functional>

#include "base/subscription.hpp"
#include "base/time_span.hpp"

namespace base {

/// The queue of calls that the main thread makes between updates. Only `PostFromAnyThread` is thread-safe.
class MainThread {
public:
    using Call = std::function<void()>;

    /// Runs `call` in the next `Pump`, unless the handle is gone by then.
    static Subscription Post(Call call);

    /// Runs `call` once `delay` of game time has passed. Calls that are due together keep their order.
    static Subscription PostAfter(TimeSpan delay, Call call);

    /// How a worker hands a result over. There is no handle, so `call` must check that its receiver still
    /// exists; `Lifetime::Guard`, applied on the main thread beforehand, does that.
    static void PostFromAnyThread(Call call);

    /// Advances the queue's clock and makes the calls that are due. Those posted meanwhile wait for the next
    /// pump, but tasks whose wait has ended resume in this one. If a call throws, the rest stay queued.
    static void Pump(TimeSpan elapsed = {});

    /// Drops every waiting call and forgotten task, and sets the clock back to zero. For shutdown.
    static void Reset();

    /// For `Task`: runs `call` in the current pump if there is one, else in the next.
    static void Continue(Call call);

    /// For `Task`: keeps a handle until it ends or `Reset` is called.
    static void Keep(Subscription subscription);
};

}  // namespace base
