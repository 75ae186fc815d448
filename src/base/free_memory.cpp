/*
 * Asks glibc to trim its heap; with another C library the call does nothing.
 */
#include "base/free_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace base {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace base
