#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/views/canvas.hpp"

namespace host {

/// A rectangle of one of the host's modal views. It owns its children, which lie in its own coordinates.
/// Children are never removed: hide one instead. Call `Invalidate` after changing what `Draw` shows.
class View {
public:
    explicit View(const Box& frame = {}) : frame_(frame) {}
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View() = default;

    template <typename Kind, typename... Arguments>
    Kind& Add(Arguments&&... arguments) {
        auto child = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
        Kind& added = *child;
        static_cast<View&>(added).parent_ = this;
        children_.push_back(std::move(child));
        Invalidate();
        return added;
    }

    const Box& GetFrame() const { return frame_; }
    void SetFrame(const Box& frame);
    /// The frame's size at the origin, which is where `Draw` draws.
    Box GetBounds() const { return {0, 0, frame_.width, frame_.height}; }
    Box GetScreenFrame() const;

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool HasFocus() const { return focused_; }

    /// Has the modal drawn again before the next frame.
    virtual void Invalidate();

    /// This view and its visible descendants, back to front.
    std::vector<View*> ListVisible();
    void DrawTree(Canvas& canvas);

    /// What a player reads on it.
    virtual std::string GetText() const { return {}; }

    // Input. Only an enabled control gets any, and points are in its own coordinates.
    virtual bool IsControl() const { return false; }
    virtual void OnPress(Vector2 /*point*/) {}
    virtual void OnDrag(Vector2 /*point*/) {}
    virtual void OnRelease(Vector2 /*point*/) {}
    /// Enter, Space or the controller's A.
    virtual void OnActivate() {}
    /// An arrow, as a step of one along an axis. Answering false lets it move the focus.
    virtual bool OnArrow(Vector2 /*direction*/) { return false; }
    virtual void OnText(std::string_view /*text*/) {}
    virtual void OnBackspace() {}
    /// Positive distances move towards the end. The first view of a modal that answers true takes it.
    virtual bool OnScroll(float /*distance*/) { return false; }

protected:
    virtual void Draw(Canvas& /*canvas*/) {}

private:
    friend class Modal;

    View* parent_ = nullptr;
    std::vector<std::unique_ptr<View>> children_;
    Box frame_;
    bool visible_ = true;
    bool enabled_ = true;
    bool focused_ = false;
};

}  // namespace host
