#include "game/services/named_entity_registry.hpp"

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

std::vector<std::shared_ptr<ServiceRegistry>> NamedEntityRegistry::FindMatching(
    std::string_view prefix) const {
    std::vector<std::shared_ptr<ServiceRegistry>> matches;
    for (auto at = entities_.lower_bound(prefix); at != entities_.end() && at->first.starts_with(prefix);
         ++at) {
        if (auto entity = at->second.lock()) matches.push_back(std::move(entity));
    }
    return matches;
}

}  // namespace game
