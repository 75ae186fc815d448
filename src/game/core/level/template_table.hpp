#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/lazy_sequence.hpp"
#include "game/core/level/object_template.hpp"

namespace game {

/// Templates by name, in file order. Pointers to them stay valid until Clear.
template <class Template>
class TemplateTable {
public:
    /// Adds the templates. A name that is already taken throws.
    void Fill(std::vector<Template> templates) {
        for (Template& entry : templates) {
            if (TryGet(entry.name)) {
                throw std::runtime_error("two templates are named '" + entry.name + "'");
            }
            const Template& stored = templates_.emplace_back(std::move(entry));
            byName_.emplace(stored.name, &stored);
        }
    }

    /// Null when there is none.
    const Template* TryGet(std::string_view name) const {
        const auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : found->second;
    }

    /// The templates that match, in file order, found as the sequence is read: a template added before a
    /// pass reaches its place is seen. The table and whatever `matches` refers to must outlive the sequence.
    template <class Predicate>
    base::LazySequence<const Template*> Query(Predicate matches) const {
        return base::LazySequence<const Template*>([this, matches] {
            // By index, as a deque's iterators do not survive an addition but its elements do.
            return [this, matches, next = std::size_t{0}]() mutable -> std::optional<const Template*> {
                while (next < templates_.size()) {
                    const Template& entry = templates_[next++];
                    if (matches(entry)) return &entry;
                }
                return std::nullopt;
            };
        });
    }

    void Clear() {
        byName_.clear();
        templates_.clear();
    }

private:
    std::deque<Template> templates_;
    std::map<std::string, const Template*, std::less<>> byName_;
};

using ObjectTemplateTable = TemplateTable<ObjectTemplate>;
using SecondaryTemplateTable = TemplateTable<SpriteTemplate>;

}  // namespace game
