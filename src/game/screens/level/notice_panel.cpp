#include "game/screens/level/notice_panel.hpp"

#include <algorithm>
#include <cstddef>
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
constexpr float kTop = 80;
constexpr float kEntryHeight = 60;
constexpr float kEntryGap = 10;
constexpr float kTextInset = 25;
constexpr float kIconInset = 5;
/// More strips than this would reach down over the road; later notices wait for room.
constexpr std::size_t kMostStrips = 2;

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
    SetSize(kWidthShare * ScreenSize().x, 0);
    SetPosition(ScreenSize().x - GetWidth(), kTop);
    tick_ = FrameTickService::Instance->Tick.Subscribe([this] { OnFrameTick(); });
}

void NoticePanel::OnFrameTick() {
    if (pending_.empty() || !mayShow_()) return;
    for (const LevelMessage& notice : std::exchange(pending_, {})) ShowNow(notice);
}

void NoticePanel::ShowNow(const LevelMessage& notice) {
    waiting_.push_back(notice);
    ShowWaiting();
}

void NoticePanel::ShowWaiting() {
    while (!waiting_.empty() && GetChildren().size() < kMostStrips) {
        Place(waiting_.front());
        waiting_.pop_front();
    }
    // The oldest strip makes room early, unless one is fading already.
    if (!waiting_.empty() && GetChildren().size() == shown_.size() && !shown_.empty()) {
        ++earlyExpiries_;
        FadeOldest();
    }
}

void NoticePanel::Place(const LevelMessage& notice) {
    // Below the fading strips too, or two texts would lie on top of each other.
    const float y = GetChildren().empty() ? 0 : GetHeight() + kEntryGap;
    shown_.push_back(AddAt(*this, std::make_shared<NoticeEntry>(notice, GetWidth()), TopLeft(0, y)));
    SetHeight(y + kEntryHeight);
    lifetime_ += EngineServices::Scheduler->After(notice.duration, [this] { ExpireOldest(); });
}

void NoticePanel::ExpireOldest() {
    // A strip that left early has used up one timer; each strip leaves once.
    if (earlyExpiries_ > 0) {
        --earlyExpiries_;
        return;
    }
    FadeOldest();
}

void NoticePanel::FadeOldest() {
    UiElement& entry = *shown_.front();
    shown_.pop_front();
    lifetime_ +=
        StopOnRelease(entry.Animate<FadeTween>(kFadeTime, 0.0f, [this, &entry] { RemoveFaded(entry); }));
}

void NoticePanel::RemoveFaded(UiElement& entry) {
    entry.SetParent(nullptr);
    Relayout();
    ShowWaiting();
}

void NoticePanel::Relayout() {
    float y = 0;
    for (const UiElementPtr& entry : GetChildren()) {
        entry->SetY(y);
        y += kEntryHeight + kEntryGap;
    }
    SetHeight(std::max(0.0f, y - kEntryGap));
}

}  // namespace game
