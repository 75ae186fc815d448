#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

    template <class Predicate>
    std::vector<const Template*> Query(Predicate matches) const {
        std::vector<const Template*> result;
        for (const Template& entry : templates_) {
            if (matches(entry)) result.push_back(&entry);
        }
        return result;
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
