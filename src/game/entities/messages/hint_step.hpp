#pragma once

#include <memory>

#include "base/date_time.hpp"
#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"

namespace engine {
class ClickableControl;
}

namespace game {

/// A step of a sequence shown to the player, which says when the player is done with it.
class CompletionSource {
public:
    CompletionSource(const CompletionSource&) = delete;
    CompletionSource& operator=(const CompletionSource&) = delete;

    Event<> Completed;

protected:
    CompletionSource() = default;
    ~CompletionSource() = default;

    void RaiseCompleted() { Completed.Raise(); }
};

/// Shows a popup until the player taps it. A tap counts only after three seconds, so that one meant for
/// what was there before does not dismiss the hint unread.
class HintStep final : public CompletionSource {
public:
    /// How long a hint stays up before a tap on it counts.
    static constexpr TimeSpan MinimumShowTime = TimeSpan::FromSeconds(3);

    explicit HintStep(std::shared_ptr<ClickableControl> element);
    ~HintStep();

    /// Completed comes once for each tap that counts. The hint stays until its owner hides it.
    void Show();
    void Hide();
    bool IsReady() const;
    bool CanComplete() const { return shown_ && IsReady(); }
    void TryComplete();
    /// A tap on the hint: it counts once the hint has been up long enough.
    void OnPopupClicked();

    ClickableControl& GetElement() const { return *element_; }
    FocusGrid GetFocusGroups() const;

private:
    std::shared_ptr<ClickableControl> element_;
    DateTime shownAt_;
    bool shown_ = false;
    Subscription clicks_;
};

}  // namespace game
