/*
 * Maps names to weak references, so that a lookup has to lock its entry and gives null once the
 * entity is gone. Entries of destroyed entities stay in the map until they are replaced, removed
 * or cleared, and FindMatching steps over them.
 */
#include "game/services/named_entity_registry.hpp"

#include <optional>

namespace game {

void NamedEntityRegistry::Set(const std::shared_ptr<ServiceRegistry>& entity, std::string name) {
    entities_[std::move(name)] = entity;
}

void NamedEntityRegistry::Remove(std::string_view name) {
    const auto found = entities_.find(name);
    if (found != entities_.end()) entities_.erase(found);
}

std::shared_ptr<ServiceRegistry> NamedEntityRegistry::TryGet(std::string_view name) const {
    const auto found = entities_.find(name);
    return found == entities_.end() ? nullptr : found->second.lock();
}

base::LazySequence<std::shared_ptr<ServiceRegistry>> NamedEntityRegistry::FindMatching(
    std::string_view prefix) const {
    using Match = std::optional<std::shared_ptr<ServiceRegistry>>;
    return base::LazySequence<std::shared_ptr<ServiceRegistry>>([this, prefix = std::string(prefix)] {
        // The name reached so far, rather than a position in the map, so that the pass survives a change.
        return [this, prefix, reached = std::optional<std::string>()]() mutable -> Match {
            // With the prefix "door" and the names "door1" and "door2", the first step starts at
            // "door1" and the next looks for what follows "door1", which is "door2" even if
            // "door1" has been removed meanwhile.
            auto at = reached ? entities_.upper_bound(*reached) : entities_.lower_bound(prefix);
            for (; at != entities_.end() && at->first.starts_with(prefix); ++at) {
                reached = at->first;
                if (auto entity = at->second.lock()) return entity;
            }
            return std::nullopt;
        };
    });
}

}  // namespace game
