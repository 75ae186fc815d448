/*
 * Runs calls in order of due time, on a clock that only `Pump` advances. Posted calls wait in a
 * map sorted by turn, and each handle shares ownership of its `PostedCall`. Calls from workers
 * wait in a separate list until `Pump` moves them into that map. Continuations run before the
 * first due call and again after each one.
 */
#include "base/main_thread.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "base/lifetime.hpp"

namespace base {
namespace {

/// The due time, then the order of posting.
using Turn = std::pair<TimeSpan, std::uint64_t>;

class PostedCall;

struct Queue {
    TimeSpan now;
    std::uint64_t nextNumber = 0;
    std::map<Turn, std::shared_ptr<PostedCall>> posted;
    std::deque<MainThread::Call> continuations;
    Lifetime kept;

    // Guards `handedOver` alone; everything else here belongs to the main thread.
    std::mutex handedOverMutex;
    std::vector<MainThread::Call> handedOver;
};

Queue& GetQueue() {
    // Never destroyed: handles in other statics may outlive it otherwise.
    static auto* queue = new Queue;
    return *queue;
}

class PostedCall final : public Connection {
public:
    PostedCall(Turn turn, MainThread::Call call) : turn_(turn), call_(std::move(call)) {}

    /// Leaves the queue and gives up the call. The caller must hold a reference to this object.
    MainThread::Call Take() {
        // A set `call_` means that the object is still queued. Dropping the handle after the call
        // has run therefore erases nothing.
        if (call_) GetQueue().posted.erase(turn_);
        return std::exchange(call_, nullptr);
    }

    void Disconnect() override { Take(); }
    bool IsConnected() const override { return call_ != nullptr; }

private:
    Turn turn_;
    MainThread::Call call_;
};

std::shared_ptr<PostedCall> Enqueue(TimeSpan delay, MainThread::Call call) {
    Queue& queue = GetQueue();
    // A negative delay counts as zero. The number keeps turns unique when due times are equal.
    const Turn turn(queue.now + std::clamp(delay, TimeSpan::Zero(), TimeSpan::Max()), queue.nextNumber++);
    if (!call) return nullptr;
    return queue.posted[turn] = std::make_shared<PostedCall>(turn, std::move(call));
}

std::vector<MainThread::Call> TakeHandedOver(Queue& queue) {
    const std::lock_guard lock(queue.handedOverMutex);
    // Moved out under the lock but used and destroyed after it, so a call's destructor may post
    // from any thread without deadlock.
    return std::exchange(queue.handedOver, {});
}

void RunContinuations(Queue& queue) {
    while (!queue.continuations.empty()) {
        // Taken off the queue before it runs, so a call that throws is not repeated.
        const MainThread::Call call = std::move(queue.continuations.front());
        queue.continuations.pop_front();
        call();
    }
}

}  // namespace

Subscription MainThread::Post(Call call) {
    return PostAfter(TimeSpan::Zero(), std::move(call));
}

Subscription MainThread::PostAfter(TimeSpan delay, Call call) {
    return Subscription(Enqueue(delay, std::move(call)));
}

void MainThread::PostFromAnyThread(Call call) {
    Queue& queue = GetQueue();
    const std::lock_guard lock(queue.handedOverMutex);
    queue.handedOver.push_back(std::move(call));
}

void MainThread::Pump(TimeSpan elapsed) {
    Queue& queue = GetQueue();
    // Queued before the clock moves: at 10 s with 1 s elapsed, these are due at 10 s and run ahead
    // of a timer due at 10.5 s.
    for (Call& call : TakeHandedOver(queue)) Enqueue(TimeSpan::Zero(), std::move(call));
    queue.now += elapsed;
    // If the next number is 7, a call posted without delay during this pump gets (now, 7) or
    // later. That is not below this bound, so it waits and the loop ends.
    const Turn firstOfNextPump(queue.now, queue.nextNumber);

    RunContinuations(queue);
    while (!queue.posted.empty() && queue.posted.begin()->first < firstOfNextPump) {
        // A copy of the pointer, because `Take` erases the map's own reference while the object is
        // still in use.
        const auto due = queue.posted.begin()->second;
        due->Take()();
        RunContinuations(queue);
    }
}

void MainThread::Reset() {
    Queue& queue = GetQueue();
    // Comes first, so that whatever the ending handles post is dropped by the steps below.
    queue.kept.Clear();
    TakeHandedOver(queue);
    // Looks up the first entry afresh each time, since destroying a call may add or remove others.
    while (!queue.posted.empty()) {
        const auto waiting = queue.posted.begin()->second;
        waiting->Disconnect();
    }
    std::exchange(queue.continuations, {});
    queue.now = {};
}

void MainThread::Continue(Call call) {
    GetQueue().continuations.push_back(std::move(call));
}

void MainThread::Keep(Subscription subscription) {
    GetQueue().kept += std::move(subscription);
}

}  // namespace base
