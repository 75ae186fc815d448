#pragma once

#include <functional>
#include <memory>

#include "host/views/view.hpp"

namespace framework {
class GraphicsDevice;
class Texture2D;
}  // namespace framework

namespace host {

class ModalPresenter;

/// A view that lies over the dimmed game and takes all input until it is dismissed. Its frame is in screen
/// points, and only that part is drawn into pixels, and only when something has changed.
class Modal : public View {
public:
    explicit Modal(const Box& frame = {});
    ~Modal() override;

    /// It has come to the screen, which may be long after it was presented.
    Event<> Shown;
    /// Raised once, from `Dismiss`.
    Event<> Dismissed;

    /// Takes it off the screen, or out of the queue. It is freed at the end of the frame.
    void Dismiss();
    bool IsPresented() const { return presenter_ != nullptr; }

    /// What Escape and the controller's B do. Nothing, unless this is set.
    void SetBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    /// What Enter and the controller's A work on first.
    void SetFocus(View& control);
    void SetBackdrop(Color color) { backdrop_ = color; }

    void Invalidate() override { stale_ = true; }

protected:
    /// Called sixty times a second while it is the top modal.
    virtual void Update(TimeSpan /*elapsed*/) {}

    Lifetime lifetime_;

private:
    friend class ModalPresenter;

    std::vector<View*> ListControls();
    View* GetFocus();
    void Press(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    void MoveFocus(Vector2 direction);
    void FocusNext();
    void ShowFocusRing(bool shown);
    const Texture2D& GetPicture(GraphicsDevice& device, float pixelsPerPoint);

    ModalPresenter* presenter_ = nullptr;
    std::function<void()> backAction_;
    Color backdrop_ = Color::Black * 0.6f;
    View* focus_ = nullptr;
    View* touched_ = nullptr;
    bool focusRingShown_ = false;
    bool stale_ = true;
    std::unique_ptr<Texture2D> picture_;
    TimeSpan age_;
};

}  // namespace host
