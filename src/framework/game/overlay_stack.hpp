#pragma once

#include <vector>

#include "framework/game/overlay.hpp"

namespace framework {

/// The overlays from bottom to top. It does not own them, and they may come and go inside any of their calls.
class OverlayStack {
public:
    OverlayStack() = default;
    OverlayStack(const OverlayStack&) = delete;
    OverlayStack& operator=(const OverlayStack&) = delete;
    ~OverlayStack();

    /// A higher level lies on top; among equals, the later one.
    void Add(Overlay& overlay, int level = 0);
    void Remove(Overlay& overlay);

    bool HasModal() const;
    void Update(const GameTime& gameTime);
    void Draw(GraphicsDevice& device);

    /// Asks the overlays from the top down until one answers true or is modal. Gives its id, or 0 for none.
    template <typename Ask>
    int Offer(Ask ask) {
        for (Entry entry = Below(kAboveAll); entry.overlay; entry = Below(entry)) {
            const bool modal = entry.overlay->IsModal();  // first: the handler may close it
            if (ask(*entry.overlay) || modal) return entry.id;
        }
        return 0;
    }
    /// Null when that overlay has been removed.
    Overlay* Find(int id) const;

private:
    struct Entry {
        int level = 0;
        int id = 0;
        Overlay* overlay = nullptr;
    };

    static const Entry kAboveAll;
    static const Entry kBelowAll;

    // Walking by rank rather than by position stays right when the list changes on the way.
    Entry Below(const Entry& entry) const;
    Entry Above(const Entry& entry) const;

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace framework
