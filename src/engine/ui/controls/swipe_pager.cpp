#include "engine/ui/controls/swipe_pager.hpp"

#include <cmath>
#include <utility>

#include "engine/animation/animation_library.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"

namespace engine {
namespace {

constexpr const char* kSlideAnimation = "pager_slide"_animation;
constexpr const char* kCurrentDot = "Current";
constexpr const char* kOtherDot = "Other";
/// The share of the screen's width that a swipe must exceed to turn the page.
constexpr float kTurnFraction = 0.2f;
constexpr TimeSpan kSettleDelay = TimeSpan::FromMilliseconds(100);

void EnableButtonsBelow(const UiElement& element, bool enabled) {
    for (const auto& child : element.GetChildren()) {
        if (dynamic_cast<ImageButton*>(child.get())) child->SetEnabled(enabled);
        EnableButtonsBelow(*child, enabled);
    }
}

}  // namespace

SwipePager::SwipePager(std::string name)
    : UiElement(std::move(name)),
      pages_(Add("Pages")),
      indicators_(Add("Indicators")),
      input_(Pointer.Subscribe([this](UiElement&, PointerRecord& record) { OnSwipePointer(record); })) {}

void SwipePager::AddPage(UiElementPtr page) {
    if (pageOrder_.empty()) pageWidth_ = page->GetWidth();
    page->SetPosition(pageOrder_.empty() ? 0 : pages_->GetWidth() + static_cast<float>(spacing_), 0);
    pages_->SetSize(page->GetRight(), page->GetHeight());
    pageOrder_.push_back(pages_->AddChild(std::move(page)));
    pages_->SetPosition((GetWidth() - pageWidth_) / 2, (GetHeight() - pages_->GetHeight()) / 2);
    AddIndicator();
    UpdatePageInteraction();
}

void SwipePager::ClearPages() {
    slide_.Reset();
    settleTimer_.Reset();
    for (const auto& row : {pages_, indicators_}) {
        row->RemoveAllChildren();
        row->SetPosition(0, 0);
        row->SetSize(0, 0);
    }
    pageOrder_.clear();
    currentIndicatorImage_.clear();
    otherIndicatorImage_.clear();
    indicatorOffset_ = 0;
    currentPage_ = 0;
    phase_ = Phase::Idle;
}

void SwipePager::DetachInput() {
    input_.Reset();
}

void SwipePager::SetIndicatorOffset(int offset) {
    indicatorOffset_ = offset;
    indicators_->SetPosition((GetWidth() - indicators_->GetWidth()) / 2,
                             pages_->GetBottom() + static_cast<float>(offset));
}

void SwipePager::SetCurrentIndicatorImage(std::string regionName) {
    currentIndicatorImage_ = std::move(regionName);
    for (const auto& indicator : indicators_->GetChildren()) ApplyIndicatorImages(*indicator);
}

void SwipePager::SetOtherIndicatorImage(std::string regionName) {
    otherIndicatorImage_ = std::move(regionName);
    for (const auto& indicator : indicators_->GetChildren()) ApplyIndicatorImages(*indicator);
}

void SwipePager::AddIndicator() {
    const UiElementPtr indicator = indicators_->Add();
    const auto dot = indicator->Add<ImageElement>(currentIndicatorImage_, kCurrentDot);
    indicator->Add<ImageElement>(otherIndicatorImage_, kOtherDot);
    indicator->SetSize(dot->GetSize());
    // Each dot has a gap of its own width before it.
    indicator->SetX(indicators_->GetWidth() + dot->GetWidth());
    indicators_->SetSize(indicator->GetRight(), dot->GetHeight());
    UpdateIndicators();
}

void SwipePager::ApplyIndicatorImages(UiElement& indicator) const {
    const auto apply = [&indicator](const char* dotName, const std::string& regionName) {
        if (!regionName.empty()) indicator.GetChild<ImageElement>(dotName)->SetRegionByName(regionName);
    };
    apply(kCurrentDot, currentIndicatorImage_);
    apply(kOtherDot, otherIndicatorImage_);
}

void SwipePager::UpdateIndicators() {
    int page = 0;
    for (const auto& indicator : indicators_->GetChildren()) {
        const bool isCurrent = page++ == currentPage_;
        indicator->GetChild(kCurrentDot)->SetVisible(isCurrent);
        indicator->GetChild(kOtherDot)->SetVisible(!isCurrent);
    }
}

void SwipePager::UpdatePageInteraction() {
    int page = 0;
    for (const auto& element : pageOrder_) EnableButtonsBelow(*element, page++ == currentPage_);
}

void SwipePager::OnSwipePointer(PointerRecord& record) {
    if (pageOrder_.empty()) return;
    const float x = record.position.x;
    if (record.kind == PointerKind::Pressed && phase_ == Phase::Idle) {
        phase_ = Phase::Dragging;
        record.capturedElement = this;
        pressX_ = lastX_ = x;
    }
    // Only the finger that began the drag holds the capture.
    if (phase_ != Phase::Dragging || record.capturedElement.Get() != this) return;
    if (record.kind == PointerKind::Moved) pages_->SetX(pages_->GetX() + x - std::exchange(lastX_, x));
    if (record.kind == PointerKind::Released) EndDrag(x);
}

void SwipePager::EndDrag(float releaseX) {
    phase_ = Phase::Sliding;
    const float swipe = releaseX - pressX_;
    const int neighbour = currentPage_ + (swipe < 0 ? 1 : -1);
    const bool turns = std::abs(swipe) > ScreenMetrics::VirtualWidth * static_cast<double>(kTurnFraction) &&
                       neighbour >= 0 && neighbour < std::ssize(pageOrder_);
    const float wholeMove = turns ? std::copysign(pageWidth_ + static_cast<float>(spacing_), swipe) : 0;
    if (turns) currentPage_ = neighbour;
    Slide(wholeMove - (lastX_ - pressX_));
}

void SwipePager::Slide(float distance) {
    const auto move = [this, start = pages_->GetX(), distance](float progress) {
        pages_->SetX(start + distance * progress);
    };
    const auto settleSoon = [this] {
        settleTimer_ = EngineServices::Scheduler->After(kSettleDelay, [this] { Settle(); });
    };
    const auto animation = EngineServices::AnimationLibrary->Get<float>(kSlideAnimation);
    slide_ = StopOnRelease(EngineServices::AnimationManager->Play(animation, move, settleSoon));
}

void SwipePager::Settle() {
    phase_ = Phase::Idle;
    UpdateIndicators();
    UpdatePageInteraction();
}

}  // namespace engine
