#pragma once

#include <cstdint>

namespace bench {

/// Counts this thread's calls of operator new from its construction on.
/// A program gets it by linking the library `allocation_counter`.
class AllocationCounter {
public:
    AllocationCounter();

    std::int64_t GetCount() const;

private:
    std::int64_t start_;
};

}  // namespace bench
