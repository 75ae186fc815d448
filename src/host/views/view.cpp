/*
 * Runs a tree of views: screen positions add up the origins of the parents, a change is reported
 * upwards from parent to parent, and drawing goes down, a parent before its children.
 */
#include "host/views/view.hpp"

namespace host {

void View::SetFrame(const Box& frame) {
    frame_ = frame;
    Invalidate();
}

Box View::GetScreenFrame() const {
    const Vector2 origin = frame_.GetOrigin() + (parent_ ? parent_->GetScreenFrame().GetOrigin() : Vector2());
    return {origin.x, origin.y, frame_.width, frame_.height};
}

void View::SetVisible(bool visible) {
    // Setting the value it already has asks for no redraw.
    if (std::exchange(visible_, visible) != visible) Invalidate();
}

void View::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled) Invalidate();
}

void View::Invalidate() {
    if (parent_) parent_->Invalidate();
}

std::vector<View*> View::ListVisible() {
    if (!visible_) return {};
    std::vector<View*> views = {this};
    for (const auto& child : children_) {
        for (View* view : child->ListVisible()) views.push_back(view);
    }
    return views;
}

void View::DrawTree(Canvas& canvas) {
    Draw(canvas);
    for (const auto& child : children_) {
        // A hidden child hides its whole subtree. The view the call starts at is not checked.
        if (!child->visible_) continue;
        const Canvas::Scope inChild(canvas, child->frame_, false);
        child->DrawTree(canvas);
    }
}

}  // namespace host
