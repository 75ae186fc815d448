/*
 * Keeps a modal's focus, passes touches to the control beneath them and paints the view tree into
 * a texture that is reused until Invalidate marks it stale. ModalPresenter drives it: input
 * arrives through Press, Drag, Release and the focus methods, and GetPicture is asked for each
 * time the modal is drawn.
 */
#include "host/views/modal.hpp"

#include <algorithm>
#include <cmath>

#include "framework/graphics/texture_2d.hpp"
#include "host/views/modal_presenter.hpp"

namespace host {
namespace {

constexpr float kRingGap = 4;  // points
constexpr float kRingWidth = 4;
constexpr float kRingRadius = 15;
/// How much more a step aside counts than a step ahead when an arrow looks for the next control.
constexpr float kSidewaysCost = 2;

}  // namespace

Modal::Modal(const Box& frame) : View(frame) {}

Modal::~Modal() = default;

void Modal::Dismiss() {
    // Cleared first, so a second call, even from a Dismissed handler, returns at once. Remove puts
    // off the freeing, so this object still exists when the event is raised.
    ModalPresenter* presenter = std::exchange(presenter_, nullptr);
    if (!presenter) return;
    presenter->Remove(*this);
    Dismissed.Raise();
}

std::vector<View*> Modal::ListControls() {
    std::vector<View*> views = ListVisible();
    std::erase_if(views, [](const View* view) { return !view->IsControl() || !view->IsEnabled(); });
    return views;
}

void Modal::SetFocus(View& control) {
    if (focus_) focus_->focused_ = false;
    focus_ = &control;
    control.focused_ = true;
    Invalidate();
}

View* Modal::GetFocus() {
    const std::vector<View*> controls = ListControls();
    if (controls.empty()) return nullptr;
    // The focused control may have been disabled or hidden since; the first usable one then takes
    // over.
    if (std::ranges::count(controls, focus_) == 0) SetFocus(*controls.front());
    return focus_;
}

void Modal::Press(Vector2 screenPoint) {
    ShowFocusRing(false);
    touched_ = nullptr;
    for (View* control : ListControls()) {
        // There is no early exit: where controls overlap, the last in the list gets the touch.
        if (control->GetScreenFrame().Contains(screenPoint)) touched_ = control;
    }
    if (!touched_) return;
    SetFocus(*touched_);
    touched_->OnPress(screenPoint - touched_->GetScreenFrame().GetOrigin());
}

void Modal::Drag(Vector2 screenPoint) {
    if (touched_) touched_->OnDrag(screenPoint - touched_->GetScreenFrame().GetOrigin());
}

void Modal::Release(Vector2 screenPoint) {
    View* control = std::exchange(touched_, nullptr);
    // A control that was disabled during the touch gets no release.
    if (control && control->IsEnabled())
        control->OnRelease(screenPoint - control->GetScreenFrame().GetOrigin());
}

void Modal::MoveFocus(Vector2 direction) {
    View* from = GetFocus();
    // The focused control may use the arrow itself, as a list does until it reaches its end.
    if (!from || from->OnArrow(direction)) return;
    View* best = nullptr;
    float bestCost = 0;
    for (View* control : ListControls()) {
        const Vector2 way = control->GetScreenFrame().GetCentre() - from->GetScreenFrame().GetCentre();
        const float ahead = Vector2::Dot(way, direction);
        // For an arrow to the right, a control 100 ahead costs 100, but one 40 ahead and 50 aside
        // costs 40 + 2 * 50 = 140, so the first wins.
        const float cost = ahead + kSidewaysCost * std::abs(Vector2::Cross(way, direction));
        // This also rules out the focused control itself, which is 0 ahead.
        if (ahead < 1 || (best && cost >= bestCost)) continue;
        best = control;
        bestCost = cost;
    }
    if (best) SetFocus(*best);
}

void Modal::FocusNext() {
    const View* from = GetFocus();
    if (!from) return;
    const std::vector<View*> controls = ListControls();
    // GetFocus returns a member of this list, so the search succeeds; the remainder wraps from the
    // last control to the first.
    SetFocus(*controls[(std::ranges::find(controls, from) - controls.begin() + 1) % controls.size()]);
}

void Modal::ShowFocusRing(bool shown) {
    if (std::exchange(focusRingShown_, shown) != shown) Invalidate();
}

const Texture2D& Modal::GetPicture(GraphicsDevice& device, float pixelsPerPoint) {
    if (!stale_) return *picture_;
    // Asked before drawing, since it may move the focus, and a focused control can look different.
    const View* focus = GetFocus();
    Canvas canvas(GetFrame().GetSize(), pixelsPerPoint);
    DrawTree(canvas);
    if (focus && focusRingShown_) {
        // Screen frames must be made relative to the modal, because the canvas covers only its
        // frame. The negative inset widens the ring by 4 points on each side.
        Box ring = focus->GetScreenFrame().Inset(-kRingGap);
        ring.x -= GetFrame().x;
        ring.y -= GetFrame().y;
        canvas.Outline(ring, palette::kGold, kRingWidth, kRingRadius);
    }
    picture_ = std::make_unique<Texture2D>(device, canvas.ToImage());
    stale_ = false;
    return *picture_;
}

}  // namespace host
