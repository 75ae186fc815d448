#include "engine/ui/controls/scroll_list.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

/// How far a finger must travel, in units, before a press on an item turns into a drag.
constexpr float kDragThreshold = 7;
/// The travel within the last few frames, in units, that makes a release a flick.
constexpr float kFlickDistance = 50;
/// The speed, in units per millisecond, gained for each unit that the finger moves.
constexpr float kVelocityPerUnit = 0.02f;
/// The room on either side of the thumb, in units.
constexpr float kThumbGap = 5;
/// A held direction moves the selection one item further for every so many repeats.
constexpr int kRepeatsPerExtraStep = 16;

}  // namespace

ScrollList::ScrollList(std::string name)
    : UiElement(std::move(name)), content_(Add<ImageButton>("ScrollContent")), track_(Add("ScrollTrack")) {
    // The content is a button so that a press between the items is captured too.
    content_->SetPlaysPressSound(false);
    ownSubscriptions_ += content_->PointerPreview.Subscribe(
        [this](UiElement&, PointerRecord& record) { OnContentPointer(record); });
    ownSubscriptions_ +=
        track_->Pointer.Subscribe([this](UiElement&, PointerRecord& record) { OnTrackPointer(record); });
}

void ScrollList::AddItem(UiElementPtr item) {
    const float start = Along(content_->GetSize()) + (items_.empty() ? 0 : static_cast<float>(spacing_));
    if (orientation_ == Orientation::Vertical) {
        item->SetPosition(0, start);
    } else {
        item->SetPosition(start, 0);
    }
    content_->SetSize(item->GetRight(), item->GetBottom());
    content_->AddChild(item)->SendToBack();
    items_.push_back(std::move(item));
    Relayout();
}

void ScrollList::Clear() {
    content_->RemoveAllChildren();
    content_->SetSize(0, 0);
    content_->SetPosition(0, 0);
    items_.clear();
    selectedIndex_ = -1;
    StopMoving();
}

void ScrollList::SetOrientation(Orientation orientation) {
    orientation_ = orientation;
    Relayout();
}

void ScrollList::SetViewportSize(float width, float height) {
    track_->SetSize(width, height);
    Relayout();
}

void ScrollList::SetThumb(const UiElement& prototype) {
    UiElementPtr thumb = prototype.Clone();
    track_->RemoveAllChildren();
    thumb_ = track_->AddChild(std::move(thumb));
    Relayout();
}

void ScrollList::SetThumbSide(ThumbSide side) {
    thumbSide_ = side;
    Relayout();
}

Vector2 ScrollList::GetFullSize() const {
    const float thumbRoom = thumb_ ? thumb_->GetWidth() + 2 * kThumbGap : 0;
    return {content_->GetWidth() + thumbRoom, track_->GetHeight()};
}

void ScrollList::Relayout() {
    PlaceThumb();
    if (orientation_ == Orientation::Horizontal) {
        content_->SetPosition(0, 0);
        SetSize(track_->GetWidth(), content_->GetHeight());
        return;
    }
    const bool thumbOnRight = thumbSide_ == ThumbSide::Right;
    content_->SetPosition(thumbOnRight ? 0 : track_->GetWidth(), 0);
    track_->SetPosition(thumbOnRight ? content_->GetWidth() : 0, 0);
    SetSize(content_->GetWidth() + track_->GetWidth(), track_->GetHeight());
    if (thumb_) thumb_->SetVisible(track_->GetHeight() < content_->GetHeight());
    UpdateThumb();
}

void ScrollList::PlaceThumb() {
    if (!thumb_) return;
    thumb_->SetX(thumbSide_ == ThumbSide::Right ? kThumbGap
                                                : track_->GetWidth() - thumb_->GetWidth() - kThumbGap);
}

void ScrollList::UpdateThumb() {
    if (!thumb_) return;
    const float overflow = content_->GetHeight() - GetHeight();
    const float travel = track_->GetHeight() - thumb_->GetHeight();
    thumb_->SetY(overflow > 0 ? travel * -content_->GetY() / overflow : 0);
}

float ScrollList::GetOverflow() const {
    return Along(content_->GetSize()) - Along(GetSize());
}

float ScrollList::GetScrollPosition() const {
    return Along(content_->GetPosition());
}

void ScrollList::SetScrollPosition(float position) {
    if (orientation_ == Orientation::Vertical) {
        content_->SetY(position);
    } else {
        content_->SetX(position);
    }
    UpdateThumb();
    ClampSelectionToVisible();
}

void ScrollList::OnContentPointer(PointerRecord& record) {
    if (record.kind == PointerKind::Pressed) BeginDrag(record);
    if (record.kind == PointerKind::Moved) ContinueDrag(record);
    if (record.kind == PointerKind::Released) EndDrag(record);
}

void ScrollList::BeginDrag(const PointerRecord& record) {
    // A touch that was cancelled never shows its release here, so ask whether the finger is still down.
    const bool anotherFingerDrives = trackedPointer_ && *trackedPointer_ != record.pointerId &&
                                     EngineServices::UiHost->IsPointerDown(*trackedPointer_);
    if (anotherFingerDrives) return;
    trackedPointer_ = record.pointerId;
    pressPosition_ = lastPosition_ = record.position;
    recentDeltas_.fill(0);
    pendingDelta_ = 0;
    StopMoving();
}

void ScrollList::ContinueDrag(PointerRecord& record) {
    const UiElement* captured = record.capturedElement.Get();
    if (trackedPointer_ != record.pointerId || !captured || captured == track_.get()) return;
    if (captured != content_.get() && DragExceedsThreshold() && !StealCapture(record)) return;

    const float delta = Along(record.position - std::exchange(lastPosition_, record.position));
    DragBy(delta);
    pendingDelta_ = delta;
    const int direction = delta < 0 ? -1 : 1;
    if (std::exchange(direction_, direction) != direction) velocity_ = 0;
    velocity_ += delta * kVelocityPerUnit;
}

void ScrollList::EndDrag(PointerRecord& record) {
    const bool heldByContent = record.capturedElement.Get() == content_.get();
    if (heldByContent) {
        record.handled = true;
        content_->SetState(ControlState::Normal);
    }
    if (trackedPointer_ != record.pointerId) return;
    trackedPointer_.reset();
    if (!heldByContent) return;

    const float recentTravel = std::accumulate(recentDeltas_.begin(), recentDeltas_.end(), 0.0f);
    inertia_ = std::abs(recentTravel) >= kFlickDistance;
    if (!inertia_) StopMoving();
}

bool ScrollList::DragExceedsThreshold() const {
    return std::abs(Along(lastPosition_ - pressPosition_)) > kDragThreshold;
}

bool ScrollList::StealCapture(PointerRecord& record) {
    if (!content_->ContainsDescendant(record.capturedElement)) return false;
    record.capturedElement->CancelPointer(record, false);
    record.capturedElement = content_;
    return true;
}

void ScrollList::DragBy(float distance) {
    if (GetOverflow() >= 0)
        SetScrollPosition(std::clamp(GetScrollPosition() + distance, -GetOverflow(), 0.0f));
}

void ScrollList::ScrollBy(float distance) {
    const float wanted = GetScrollPosition() + distance;
    DragBy(distance);
    if (GetScrollPosition() != wanted) StopMoving();
}

void ScrollList::StopMoving() {
    inertia_ = false;
    velocity_ = 0;
}

void ScrollList::Update(const GameTime& gameTime) {
    if (!inertia_ && velocity_ == 0) return;
    const auto milliseconds = static_cast<float>(gameTime.elapsed.GetTotalMilliseconds());
    if (inertia_) ScrollBy(velocity_ * milliseconds);

    if (trackedPointer_) {
        std::shift_left(recentDeltas_.begin(), recentDeltas_.end(), 1);
        recentDeltas_.back() = std::exchange(pendingDelta_, 0.0f);
    }

    const float speed = std::abs(velocity_) - deceleration_ * milliseconds;
    if (speed > 0) {
        velocity_ = std::copysign(speed, velocity_);
    } else {
        StopMoving();
    }
}

void ScrollList::OnTrackPointer(PointerRecord& record) {
    if (!trackDragEnabled_ || !thumb_) return;
    const float overflow = content_->GetHeight() - GetHeight();
    const float travel = track_->GetHeight() - thumb_->GetHeight();
    if (overflow < 0 || travel <= 0) return;

    if (!record.capturedElement) record.capturedElement = track_;
    if (record.kind == PointerKind::Released) record.capturedElement = nullptr;
    const float y = std::clamp(track_->ToLocal(record.position).y - thumb_->GetHeight() / 2, 0.0f, travel);
    SetScrollPosition(-overflow * y / travel);
}

int ScrollList::GetSelectedIndex() {
    if (selectedIndex_ < 0) selectedIndex_ = FindFirstVisibleItem();
    return selectedIndex_;
}

void ScrollList::SetSelectedIndex(int index) {
    selectedIndex_ = index >= 0 && index < GetItemCount() ? index : -1;
}

UiElement* ScrollList::GetSelectedItem() {
    const int index = GetSelectedIndex();
    return index >= 0 ? items_[index].get() : nullptr;
}

int ScrollList::FindFirstVisibleItem() const {
    if (items_.empty()) return -1;
    const float top = -content_->GetY();
    const auto found = std::ranges::find_if(items_, [top](const auto& item) { return item->GetY() >= top; });
    return found != items_.end() ? static_cast<int>(found - items_.begin()) : 0;
}

void ScrollList::ClampSelectionToVisible() {
    if (items_.empty()) return;
    const float top = -content_->GetY();
    const float bottom = top + GetHeight();
    const auto firstShown =
        std::ranges::find_if(items_, [top](const auto& item) { return item->GetBottom() >= top; });
    const int first = firstShown != items_.end() ? static_cast<int>(firstShown - items_.begin()) : 0;
    int last = GetItemCount() - 1;
    for (int index = first; index < GetItemCount() && items_[index]->GetY() < bottom; ++index) last = index;
    SetSelectedIndex(std::clamp(GetSelectedIndex(), first, last));
}

void ScrollList::EnsureSelectedVisible() {
    const UiElement* item = GetSelectedItem();
    if (!item) return;
    const float top = -content_->GetY();
    if (item->GetY() < top) {
        SetScrollPosition(-item->GetY());
    } else if (item->GetBottom() > top + GetHeight()) {
        SetScrollPosition(GetHeight() - item->GetBottom());
    }
}

void ScrollList::ScrollToItem(int index) {
    SetSelectedIndex(index);
    const float centre = selectedIndex_ >= 0 ? items_[index]->GetCentreY() : 0;
    const float maximum = std::max(content_->GetHeight() - GetHeight(), 0.0f);
    SetScrollPosition(-std::clamp(centre - GetHeight() / 2, 0.0f, maximum));
}

bool ScrollList::MoveSelection(int dx, int dy, int repeat) {
    const int step = (orientation_ == Orientation::Vertical ? dy : dx) * (repeat / kRepeatsPerExtraStep + 1);
    if (step == 0 || items_.empty()) return false;
    const int from = GetSelectedIndex();
    const int to = std::clamp(from + step, 0, GetItemCount() - 1);
    if (to == from) return false;
    SetSelectedIndex(to);
    EnsureSelectedVisible();
    return true;
}

}  // namespace engine
