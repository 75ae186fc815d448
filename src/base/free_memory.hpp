#pragma once

namespace base {

/// Gives the heap's free pages back to the system. Worth it after a load, whose large buffers leave holes
/// that the allocator would otherwise keep resident.
void ReturnFreeMemory();

}  // namespace base
