/*
 * Replaces the program's global operator new and delete, so that a request for memory raises a
 * counter of the calling thread before posix_memalign serves it. An AllocationCounter holds no
 * count of its own: it remembers where the thread's counter stood and subtracts that later, so
 * several may overlap. It must be read on the thread that made it.
 */
#include "bench/allocation_counter.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// One per thread, so it needs no atomics and other threads stay out of a measurement. Deletes
// never lower it: it counts calls, not live blocks.
thread_local std::int64_t allocations = 0;

constexpr std::align_val_t kDefaultAlignment{alignof(std::max_align_t)};

void* TryAllocate(std::size_t size, std::align_val_t alignment) noexcept {
    ++allocations;
    void* memory = nullptr;
    // posix_memalign refuses a boundary smaller than a pointer's size, so small ones are raised:
    // where the default is 16, a request for 4 gets 16 and one for 64 keeps 64.
    const auto boundary = static_cast<std::size_t>(std::max(alignment, kDefaultAlignment));
    // Zero bytes are asked for as one, because posix_memalign may answer a size of zero with null,
    // which Allocate would take for a failure.
    return posix_memalign(&memory, boundary, std::max<std::size_t>(size, 1)) == 0 ? memory : nullptr;
}

void* Allocate(std::size_t size, std::align_val_t alignment) {
    if (void* memory = TryAllocate(size, alignment)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

AllocationCounter::AllocationCounter() : start_(allocations) {}

std::int64_t AllocationCounter::GetCount() const {
    return allocations - start_;
}

}  // namespace bench

// Every form is replaced, since the sanitizers bring their own of each and the two kinds must not mix.
// clang-format off
void* operator new(std::size_t size) { return Allocate(size, kDefaultAlignment); }
void* operator new[](std::size_t size) { return Allocate(size, kDefaultAlignment); }
void* operator new(std::size_t size, std::align_val_t to) { return Allocate(size, to); }
void* operator new[](std::size_t size, std::align_val_t to) { return Allocate(size, to); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size, kDefaultAlignment); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size, kDefaultAlignment); }
void* operator new(std::size_t size, std::align_val_t to, const std::nothrow_t&) noexcept { return TryAllocate(size, to); }
void* operator new[](std::size_t size, std::align_val_t to, const std::nothrow_t&) noexcept { return TryAllocate(size, to); }
// free takes back what posix_memalign gave whatever its boundary, so the forms below can ignore
// size and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
// clang-format on
