/*
 * Keeps the modals on the screen in a stack and the others in a queue, draws the stack from the
 * bottom up and sends input to its last entry. Update brings in the next waiting modal only when
 * the stack is empty. Keys and controller buttons both become commands that go through Run, while
 * touches, text and the wheel have paths of their own. Input handlers return true to keep the
 * input from what lies beneath.
 */
#include "host/views/modal_presenter.hpp"

#include <algorithm>
#include <cmath>

#include "base/frame_disposal.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "framework/input/touch_panel.hpp"
#include "host/views/controls.hpp"

namespace host {
namespace {

/// Above the offers bubble.
constexpr int kOverlayLevel = 100;
constexpr TimeSpan kFadeIn = TimeSpan::FromMilliseconds(120);
constexpr float kWheelStep = 60;  // points
constexpr float kPageStep = 300;

}  // namespace

ModalPresenter::ModalPresenter(Vector2 screenSize) : screenSize_(screenSize) {
    GamePlatform::Require().GetOverlays().Add(*this, kOverlayLevel);
}

ModalPresenter::~ModalPresenter() {
    Clear();
}

float ModalPresenter::GetPixelsPerPoint() const {
    // A back buffer 1920 pixels wide over a screen of 1280 points gives 1.5.
    return static_cast<float>(GamePlatform::Require().GetGraphicsDevice().GetBackBufferWidth()) /
           screenSize_.x;
}

void ModalPresenter::Present(std::shared_ptr<Modal> modal) {
    // Set while the modal still waits, so that IsPresented is true and Dismiss can take it out of
    // the queue.
    modal->presenter_ = this;
    waiting_.push_back(std::move(modal));
}

void ModalPresenter::PresentOnTop(std::shared_ptr<Modal> modal) {
    modal->presenter_ = this;
    // With a controller connected the ring shows from the start, as there may be no pointer to
    // choose with.
    modal->ShowFocusRing(GamePad::GetState().isConnected);
    shown_.push_back(modal);
    // Raised after the push, so a handler finds this modal on top.
    modal->Shown.Raise();
}

void ModalPresenter::Remove(Modal& modal) {
    const auto release = [&](const std::shared_ptr<Modal>& each) {
        // The pointer is handed over before the list drops it, because the caller is usually still
        // running inside this modal.
        if (each.get() == &modal) FrameDisposal::Defer(each);
        return each.get() == &modal;
    };
    std::erase_if(shown_, release);
    std::erase_if(waiting_, release);
    // Without its texture the modal must be stale, since GetPicture dereferences the texture when
    // it is not. It can then be presented again.
    modal.picture_.reset();
    modal.Invalidate();
}

void ModalPresenter::Clear() {
    // With no presenter, a Dismiss during the teardown does nothing and raises nothing.
    for (const auto& modal : shown_) modal->presenter_ = nullptr;
    for (const auto& modal : waiting_) modal->presenter_ = nullptr;
    // The member is already empty when the old list, and the modals only it owns, are destroyed at
    // the end of the statement.
    std::exchange(shown_, {});
    std::exchange(waiting_, {});
}

void ModalPresenter::Update(const GameTime& gameTime) {
    if (shown_.empty() && !waiting_.empty()) {
        // Taken out of the queue before it is shown, as a Shown handler may present or dismiss
        // others.
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        PresentOnTop(std::move(next));
    }
    for (const auto& modal : shown_) modal->age_ += gameTime.elapsed;
    if (Modal* top = GetTop()) top->Update(gameTime.elapsed);
}

void ModalPresenter::Draw(GraphicsDevice& device) {
    if (shown_.empty()) return;
    // The graphics objects are made at the first draw that has a modal to show.
    if (!batch_) {
        batch_ = std::make_unique<SpriteBatch>(device);
        white_ = std::make_unique<Texture2D>(device, Image(1, 1, Color::White));
    }
    const float scale = GetPixelsPerPoint();
    for (const auto& modal : shown_) {
        const Texture2D& picture = modal->GetPicture(device, scale);
        // Opacity grows with age: 60 ms of 120 gives 0.5, and from 120 ms on it stays at 1.
        const auto opacity =
            static_cast<float>(std::min(modal->age_.GetTotalSeconds() / kFadeIn.GetTotalSeconds(), 1.0));
        const Vector2 origin = modal->GetFrame().GetOrigin() * scale;
        batch_->Begin();
        // One white pixel is tinted and stretched over the viewport. Each modal has its own
        // backdrop, which also dims the modals below it.
        if (modal->backdrop_.a > 0)
            batch_->Draw(*white_, device.GetViewport(), {}, modal->backdrop_ * opacity);
        // Rounded to whole pixels, so the picture's pixels line up with the screen's.
        batch_->Draw(picture, Vector2(std::round(origin.x), std::round(origin.y)), {},
                     Color::White * opacity);
        batch_->End();
    }
}

bool ModalPresenter::OnTouch(const TouchLocation& touch) {
    Modal* top = GetTop();
    // One finger is followed at a time, and only if it went down while a modal was up.
    if (touch.state == TouchLocationState::Pressed && top && !touchId_) touchId_ = touch.id;
    // Other touches are swallowed under a modal and otherwise left to the game.
    if (touchId_ != touch.id) return top != nullptr;
    if (touch.state == TouchLocationState::Released) touchId_.reset();
    // The modal has gone while the finger was down; the rest of that touch is still kept from the
    // game.
    if (!top) return true;

    const Vector2 point = touch.position / GetPixelsPerPoint();
    switch (touch.state) {
        case TouchLocationState::Pressed: top->Press(point); break;
        case TouchLocationState::Released: top->Release(point); break;
        default: top->Drag(point); break;
    }
    return true;
}

bool ModalPresenter::OnKey(Keys key, bool down) {
    switch (key) {
        case Keys::Left: return Run(Command::Left, down);
        case Keys::Right: return Run(Command::Right, down);
        case Keys::Up: return Run(Command::Up, down);
        case Keys::Down: return Run(Command::Down, down);
        case Keys::Tab: return Run(Command::Next, down);
        case Keys::Enter: return Run(Command::Activate, down);
        case Keys::Escape: return Run(Command::Back, down);
        case Keys::Back: return Run(Command::Backspace, down);
        case Keys::PageUp: return Run(Command::PageUp, down);
        case Keys::PageDown: return Run(Command::PageDown, down);
        case Keys::Space: {
            View* focus = GetTop() ? GetTop()->GetFocus() : nullptr;
            // In a text field the space bar must not submit. The key is still swallowed, and the
            // character itself arrives through OnText.
            const bool typing = focus && dynamic_cast<TextField*>(focus);
            return Run(typing ? Command::None : Command::Activate, down);
        }
        default: return IsModal();
    }
}

bool ModalPresenter::OnButton(Buttons button, bool down) {
    switch (button) {
        case Buttons::DPadLeft: return Run(Command::Left, down);
        case Buttons::DPadRight: return Run(Command::Right, down);
        case Buttons::DPadUp: return Run(Command::Up, down);
        case Buttons::DPadDown: return Run(Command::Down, down);
        case Buttons::A: return Run(Command::Activate, down);
        case Buttons::B:
        case Buttons::Back: return Run(Command::Back, down);
        case Buttons::LeftShoulder: return Run(Command::PageUp, down);
        case Buttons::RightShoulder: return Run(Command::PageDown, down);
        default: return IsModal();
    }
}

bool ModalPresenter::Run(Command command, bool down) {
    Modal* top = GetTop();
    if (!top) return false;

    // These two act on the release, so that a key held down cannot answer one modal after another.
    if (command == Command::Activate || command == Command::Back) {
        // Key repeats do not update the modal. If Enter goes down on one modal and a second
        // appears, the release finds the first one here and does not activate the second.
        if (down && held_ != command) heldIn_ = shown_.back();
        // A release without its press, as when the key went down before the modal came, does
        // nothing. The weak pointer keeps a new modal at a freed one's address from matching.
        const bool due = !down && held_ == command && heldIn_.lock().get() == top;
        held_ = down ? command : Command::None;
        if (!due) return true;
    } else if (!down) {
        return true;
    }

    View* focus = top->GetFocus();
    switch (command) {
        case Command::Left: top->MoveFocus(-Vector2::UnitX); break;
        case Command::Right: top->MoveFocus(Vector2::UnitX); break;
        case Command::Up: top->MoveFocus(-Vector2::UnitY); break;
        case Command::Down: top->MoveFocus(Vector2::UnitY); break;
        case Command::Next: top->FocusNext(); break;
        case Command::PageUp: Scroll(-kPageStep); break;
        case Command::PageDown: Scroll(kPageStep); break;
        case Command::Activate:
            if (focus) focus->OnActivate();
            break;
        case Command::Backspace:
            if (focus) focus->OnBackspace();
            break;
        case Command::Back:
            if (top->backAction_) top->backAction_();
            break;
        case Command::None: break;
    }
    // The action may have dismissed this modal; it can still be reached here because Remove defers
    // the freeing.
    top->ShowFocusRing(true);
    return true;
}

bool ModalPresenter::OnText(std::string_view text) {
    if (View* focus = GetTop() ? GetTop()->GetFocus() : nullptr) focus->OnText(text);
    return IsModal();
}

bool ModalPresenter::OnWheel(float notches, Vector2) {
    // A positive notch scrolls back towards the start: 1 gives -60 points.
    if (IsModal()) Scroll(-notches * kWheelStep);
    return IsModal();
}

void ModalPresenter::Scroll(float distance) {
    // Needs a modal on the screen, which both callers check. The first view that really moves ends
    // the search, so one already at its end lets another scroll.
    for (View* view : GetTop()->ListVisible()) {
        if (view->OnScroll(distance)) return;
    }
}

}  // namespace host
