/*
 * Owns the triggers in registration order and finds them by a linear search on their names.
 * `EvaluateAll` asks them in turn whether they fire and runs the actions of those that do,
 * allowing for actions that change the registry.
 */
#include "engine/core/triggers/keyed_registry.hpp"

#include <algorithm>

#include "engine/core/engine_exceptions.hpp"

namespace engine {

KeyedRegistry::KeyedRegistry(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

Trigger& KeyedRegistry::Register(const std::string& name, bool once) {
    if (Find(name)) throw DuplicateKeyException(name);
    return *entries_.emplace_back(std::make_shared<Trigger>(name, once));
}

Trigger* KeyedRegistry::Find(std::string_view name) const {
    const auto found = std::ranges::find(entries_, name, &Trigger::GetName);
    return found == entries_.end() ? nullptr : found->get();
}

bool KeyedRegistry::Remove(const Trigger* entry) {
    // Null matches nothing here, so removing an unknown name gives false.
    return std::erase_if(entries_, [entry](const auto& candidate) { return candidate.get() == entry; }) > 0;
}

void KeyedRegistry::Clear() {
    entries_.clear();
}

void KeyedRegistry::EvaluateAll() {
    // By index, holding what runs: actions are game code and may change both lists.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::shared_ptr<Trigger> trigger = entries_[i];
        if (!trigger->Evaluate()) continue;

        // Asked before each action: if the first of three actions clears the registry, the other
        // two do not run.
        const auto isRegistered = [&] { return std::ranges::find(entries_, trigger) != entries_.end(); };
        for (std::size_t j = 0; j < trigger->GetActions().size() && isRegistered(); ++j) {
            const std::shared_ptr<ITriggerAction> action = trigger->GetActions()[j];
            action->Execute();
        }
    }
}

void KeyedRegistry::Dispose() {
    Clear();
}

}  // namespace engine
