/*
 * Stacks notices as strips and moves each one from shown_ to fading_ and then out of the panel.
 * Enqueue puts a notice in pending_, which the frame tick empties once mayShow_ agrees; ShowNow
 * skips both the queue and the question. A scheduler timer starts the fade of a strip, and the end
 * of the fade removes it and closes the gap. Timers and fades do not name their strip: they take
 * the front of a deque, so both deques must stay in order of age.
 */
#include "game/screens/level/notice_panel.hpp"

#include <algorithm>
#include <memory>

#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kWidthShare = 0.8f;

// Units.
constexpr float kEntryHeight = 60;
constexpr float kEntryGap = 10;
constexpr float kTextInset = 25;
constexpr float kIconInset = 5;

constexpr TimeSpan kFadeTime = TimeSpan::FromMilliseconds(2000);

/// One strip: an icon, if the notice has one, and its text.
class NoticeEntry final : public UiElement {
public:
    NoticeEntry(const LevelMessage& notice, float width) : UiElement("Notice") {
        SetSize(width, kEntryHeight);
        AddShade(*this, kStripOpacity);
        float x = kTextInset;
        if (!notice.icon.empty()) {
            x = AddImage(*this, notice.icon, MiddleLeft(kIconInset, kEntryHeight / 2))->GetRight() +
                kIconInset;
        }
        AddRawLabel(*this, notice.text, MiddleLeft(x, kEntryHeight / 2),
                    {UiStyle::LabelFont, Color::White, width - x - kIconInset, kEntryHeight});
    }
};

}  // namespace

NoticePanel::NoticePanel(std::function<bool()> mayShow)
    : UiElement("NoticePanel"), mayShow_(std::move(mayShow)) {
    // The height starts at zero and grows with the strips. On a screen 1000 wide the panel is 800
    // wide and starts at x 200, flush with the right edge.
    SetSize(kWidthShare * ScreenSize().x, 0);
    SetPosition(ScreenSize().x - GetWidth(), static_cast<float>(top_));
    tick_ = FrameTickService::Instance->Tick.Subscribe([this] { OnFrameTick(); });
}

void NoticePanel::OnFrameTick() {
    if (pending_.empty() || !mayShow_()) return;
    // The queue is emptied before the loop, so a notice that is queued while these are shown waits
    // for the next tick and cannot disturb the iteration.
    for (const LevelMessage& notice : std::exchange(pending_, {})) Show(notice);
}

void NoticePanel::ShowNow(const LevelMessage& notice) {
    Show(notice);
}

void NoticePanel::Show(const LevelMessage& notice) {
    // A strip that fades keeps its room until it is gone, or a new text would lie over the old one.
    const bool stacked = !GetChildren().empty();
    // The first strip lies at 0 and makes the panel 60 high; the second lies at 60 + 10 = 70 and
    // makes it 130 high.
    const float y = stacked ? GetHeight() + kEntryGap : 0;
    shown_.push_back(AddAt(*this, std::make_shared<NoticeEntry>(notice, GetWidth()), TopLeft(0, y)));
    SetHeight(y + kEntryHeight);
    lifetime_ += EngineServices::Scheduler->After(notice.duration, [this] { ExpireOldest(); });
}

void NoticePanel::ExpireOldest() {
    UiElementPtr entry = std::move(shown_.front());
    shown_.pop_front();
    // Every fade lasts equally long, so fades end in the order they began and RemoveFaded can take
    // the front one.
    lifetime_ += StopOnRelease(entry->Animate<FadeTween>(kFadeTime, 0.0f, [this] { RemoveFaded(); }));
    fading_.push_back(std::move(entry));
}

void NoticePanel::RemoveFaded() {
    const UiElementPtr entry = std::move(fading_.front());
    fading_.pop_front();
    entry->SetVisible(false);
    // The strip must leave the children before Relayout, which gives room to every child it finds.
    // The local pointer keeps the strip alive until the end.
    entry->SetParent(nullptr);
    Relayout();
}

void NoticePanel::Relayout() {
    // The strips still fading are the oldest; they keep the top until they are gone.
    float y = 0;
    for (const UiElementPtr& entry : GetChildren()) {
        entry->SetY(y);
        y += kEntryHeight + kEntryGap;
    }
    // The gap after the last strip does not count: two strips give 140 - 10 = 130. With no strips
    // the result would be -10, hence the lower limit.
    SetHeight(std::max(0.0f, y - kEntryGap));
}

}  // namespace game
