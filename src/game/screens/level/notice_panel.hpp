#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/prelude.hpp"

namespace game {

/// Short notices during a level, stacked under the bar at the right. Each strip stays for its notice's time
/// and then fades out; they leave oldest first, and the others close up once a faded strip is gone.
class NoticePanel : public UiElement {
public:
    static constexpr int kTop = 80;

    /// `mayShow` is asked every frame whether queued notices may appear.
    explicit NoticePanel(std::function<bool()> mayShow);

    void ShowNow(const LevelMessage& notice);
    void Enqueue(LevelMessage notice) { pending_.push_back(std::move(notice)); }
    /// Stops asking `mayShow`.
    void Detach() { tick_.Reset(); }

private:
    void OnFrameTick();
    void Show(const LevelMessage& notice);
    void ExpireOldest();
    void RemoveFaded();
    void Relayout();

    /// The strips that are not fading yet, oldest first.
    std::deque<UiElementPtr> shown_;
    std::vector<LevelMessage> pending_;
    /// The strips whose fade-out runs, oldest first.
    std::deque<UiElementPtr> fading_;
    std::function<bool()> mayShow_;
    /// From the top of the screen to the first strip.
    int top_ = kTop;
    Subscription tick_;
};

}  // namespace game
