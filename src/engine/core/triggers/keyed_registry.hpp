#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/triggers/trigger.hpp"
#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Keeps the triggers by name and runs those whose conditions hold.
/// Nothing evaluates them by itself: the game decides when to call `EvaluateAll`.
class KeyedRegistry : public GameComponent {
public:
    explicit KeyedRegistry(Game& game);

    /// Throws `DuplicateKeyException` when the name is taken.
    Trigger& Register(const std::string& name, bool once);

    /// Null when there is no trigger of that name.
    Trigger* Find(std::string_view name) const;

    bool Remove(const Trigger* entry);
    bool Remove(std::string_view name) { return Remove(Find(name)); }
    void Clear();

    /// In the order of registration.
    const std::vector<std::shared_ptr<Trigger>>& GetEntries() const { return entries_; }

    /// Evaluates every trigger in order and runs the actions of those that fire. An action may end the level
    /// and so clear the registry: a trigger that has been removed does nothing more.
    void EvaluateAll();

    void Dispose() override;

private:
    std::vector<std::shared_ptr<Trigger>> entries_;
};

}  // namespace engine
