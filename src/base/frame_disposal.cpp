#include "base/frame_disposal.hpp"

#include <utility>
#include <vector>

namespace base {
namespace {

std::vector<std::shared_ptr<const void>>& GetDeferred() {
    // Never destroyed: at process exit the objects' services are gone already.
    static auto* deferred = new std::vector<std::shared_ptr<const void>>;
    return *deferred;
}

}  // namespace

void FrameDisposal::Defer(std::shared_ptr<const void> object) {
    if (object) GetDeferred().push_back(std::move(object));
}

void FrameDisposal::Flush() {
    while (!GetDeferred().empty()) {
        for (auto& object : std::exchange(GetDeferred(), {})) object.reset();
    }
}

}  // namespace base
