#pragma once

#include <memory>

namespace base {

/// Keeps objects until the end of the frame, so that nothing is freed while its own code is on the stack.
class FrameDisposal {
public:
    /// Takes a `shared_ptr` or a `unique_ptr` of any type. The object should have stopped acting already.
    static void Defer(std::shared_ptr<const void> object);

    /// Lets go of everything deferred, also of what that defers in turn. The game loop calls this.
    static void Flush();
};

}  // namespace base
