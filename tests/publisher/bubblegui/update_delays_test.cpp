/*
 * Checks a clock that counts updates instead of measuring time. Calls are posted with a delay in
 * seconds, run from Advance once enough updates have passed, and are cancelled when their handle
 * is reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "publisher/bubblegui/support/update_delays.hpp"

namespace bubblegui {
namespace {

TEST(UpdateDelays, CountsGameUpdatesAndRunsCallsInOrderWhileTheirHandlesLive) {
    UpdateDelays delays;
    std::vector<int> ran;
    Subscription half = delays.PostAfter(0.5, [&] { ran.push_back(1); });
    Subscription now = delays.PostAfter(0, [&] { ran.push_back(0); });
    Subscription dropped = delays.PostAfter(0.1, [&] { ran.push_back(9); });
    Subscription alsoHalf = delays.PostAfter(0.5, [&] { ran.push_back(2); });
    dropped.Reset();
    delays.Advance();
    EXPECT_EQ(ran, (std::vector<int>{0}));
    // One update has run already, so these 28 bring the count to 29, one short of 0.5 * 60 = 30.
    for (int i = 1; i < 29; ++i) delays.Advance();
    EXPECT_EQ(ran.size(), 1u) << "half a second is 30 updates";
    delays.Advance();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(delays.GetNow(), 30);
    EXPECT_EQ(delays.GetPendingCount(), 0u);
}

TEST(UpdateDelays, ACallMayDestroyTheClockAndTheCallsDueWithItDoNotRun) {
    auto delays = std::make_unique<UpdateDelays>();
    int ran = 0;
    Subscription first = delays->PostAfter(0, [&] {
        ++ran;
        // Destroys the clock from inside its own Advance, which must then touch none of its
        // members and must skip the second call although its handle is still held.
        delays.reset();
    });
    Subscription second = delays->PostAfter(0, [&] { ++ran; });
    delays->Advance();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace bubblegui
