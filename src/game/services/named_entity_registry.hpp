#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/lazy_sequence.hpp"
#include "base/strings.hpp"
#include "engine/core/service_registry.hpp"
#include "game/core/passive_component.hpp"

namespace game {

/// The entities of the current level by name, for its triggers. It owns none of them: an entity
/// that has been destroyed is simply no longer found.
class NamedEntityRegistry final : public PassiveComponent<NamedEntityRegistry> {
public:
    explicit NamedEntityRegistry(Game& game) : PassiveComponent(game) {}

    /// Both start and end with no names.
    void Initialize() override { entities_.clear(); }
    void Dispose() override { entities_.clear(); }

    /// Replaces an earlier entity of that name.
    void Set(const std::shared_ptr<ServiceRegistry>& entity, std::string name);
    void Remove(std::string_view name);
    void Clear() { entities_.clear(); }

    std::shared_ptr<ServiceRegistry> TryGet(std::string_view name) const;
    /// The entities whose names start with `prefix`, in name order, looked up as the sequence is read: each
    /// pass sees the names registered until then, and entities may come and go during a pass. The sequence
    /// must not outlive the registry.
    base::LazySequence<std::shared_ptr<ServiceRegistry>> FindMatching(std::string_view prefix) const;

private:
    SortedStringMap<std::weak_ptr<ServiceRegistry>> entities_;
};

}  // namespace game
