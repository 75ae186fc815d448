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

/// Shows a popup until the player taps it. A tap counts only after three seconds, so that one meant for
/// what was there before does not dismiss the hint unread.
class HintStep {
public:
    explicit HintStep(std::shared_ptr<ClickableControl> element);
    ~HintStep();

    /// Once for each tap that counts. The hint stays until its owner hides it.
    Event<> Completed;

    void Show();
    void Hide();
    bool IsReady() const;
    bool CanComplete() const { return shown_ && IsReady(); }
    void TryComplete();

    ClickableControl& GetElement() const { return *element_; }
    FocusGrid GetFocusGroups() const;

private:
    std::shared_ptr<ClickableControl> element_;
    DateTime shownAt_;
    bool shown_ = false;
    Subscription clicks_;
};

}  // namespace game
