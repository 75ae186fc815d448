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

/// Short notices during a level, stacked under the bar at the right. They leave oldest first. Only a few
/// strips are on screen at once: a notice beyond them waits until the oldest has made room.
class NoticePanel : public UiElement {
public:
    /// `mayShow` is asked every frame whether queued notices may appear.
    explicit NoticePanel(std::function<bool()> mayShow);

    void ShowNow(const LevelMessage& notice);
    void Enqueue(LevelMessage notice) { pending_.push_back(std::move(notice)); }
    /// Stops asking `mayShow`.
    void Detach() { tick_.Reset(); }

private:
    void OnFrameTick();
    void ShowWaiting();
    void Place(const LevelMessage& notice);
    void ExpireOldest();
    void FadeOldest();
    void RemoveFaded(UiElement& entry);
    void Relayout();

    std::function<bool()> mayShow_;
    std::vector<LevelMessage> pending_;
    /// The strips that are not fading yet, oldest first.
    std::deque<UiElementPtr> shown_;
    /// Notices to show as soon as there is room.
    std::deque<LevelMessage> waiting_;
    /// Strips that left before their time, whose timers are still to come.
    int earlyExpiries_ = 0;
    Subscription tick_;
};

}  // namespace game
