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

/// Short notices during a level, stacked under the bar at the right. They leave oldest first.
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
    void ExpireOldest();
    void RemoveFaded(UiElement& entry);
    void Relayout();

    std::function<bool()> mayShow_;
    std::vector<LevelMessage> pending_;
    /// The strips that are not fading yet, oldest first.
    std::deque<UiElementPtr> shown_;
    Subscription tick_;
};

}  // namespace game
