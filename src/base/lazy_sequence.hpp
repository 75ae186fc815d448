#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace base {

/// A sequence that is worked out as it is read. Every pass over it starts afresh and takes each next item
/// from the collection as it is at that moment, so items added after the sequence was made, or during the
/// pass, are seen. Whatever the sequence reads must outlive it.
template <class T>
class LazySequence {
public:
    /// Gives the next item of one pass, or nothing at its end.
    using Cursor = std::function<std::optional<T>()>;

    /// `start` makes the cursor of a new pass.
    explicit LazySequence(std::function<Cursor()> start) : start_(std::move(start)) {}

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Cursor cursor) : cursor_(std::move(cursor)) { ++*this; }

        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        Iterator& operator++() {
            current_ = cursor_();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !current_.has_value(); }

    private:
        Cursor cursor_;
        std::optional<T> current_;
    };

    Iterator begin() const { return Iterator(start_()); }
    std::default_sentinel_t end() const { return {}; }

    /// One pass, kept.
    std::vector<T> ToVector() const {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

private:
    std::function<Cursor()> start_;
};

}  // namespace base
