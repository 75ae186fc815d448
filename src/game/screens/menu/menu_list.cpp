/*
 * Lays out a scroll list as a column or a row inside its parent and keeps its position between the
 * ends, whether the wheel, a mouse drag or the controller moves it. The scroll position is 0 at
 * the start and goes negative further on. SetItems refills and places the list, and for a row
 * attaches CardRowAids; after that, Update has to run every frame for the wheel and the bar.
 */
#include "game/screens/menu/menu_list.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/mouse.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units.
constexpr int kRowGap = 12;
constexpr int kCardGaps[] = {20, 32, 44, 56, 72};
constexpr float kTrackWidth = 36;
constexpr float kWheelStep = 120;
// The bar under a row of cards that shows how far it is scrolled, like the thumb beside a column.
constexpr Vector2 kBarSize{72, 12};
constexpr float kBarGap = 16;
constexpr Color kBarColor{200, 193, 199};
constexpr Color kBarTrackColor{96, 74, 91};

float Along(const ScrollList& list, Vector2 vector) {
    return list.GetOrientation() == Orientation::Vertical ? vector.y : vector.x;
}

/// Scrolls to a position, held where the first item starts or the last one ends.
void ScrollWithinEnds(ScrollList& list, float position) {
    if (list.GetItems().empty()) return;
    const UiElement& last = *list.GetItems().back();
    const float overflow = Along(list, last.GetPosition() + last.GetSize()) - Along(list, list.GetSize());
    // With items ending at 900 in a list of 600 the overflow is 300, so -350 becomes -300 and 40
    // becomes 0. Items that fit give a negative overflow; max turns it into 0, as std::clamp needs
    // its lower bound not to exceed the upper.
    list.SetScrollPosition(std::clamp(position, -std::max(overflow, 0.0f), 0.0f));
}

}  // namespace

int ChooseCardGap(float cardWidth, float room) {
    constexpr float kLeastShown = 0.1f;
    constexpr float kMostShown = 0.8f;
    for (const int gap : kCardGaps) {
        // The remainder is what shows of the last, cut card. For cards of 300 in a room of 1280,
        // the gaps 20, 32 and 44 leave 0, 284 and 248 units, shares of 0, 0.95 and 0.83, all
        // refused; 56 leaves 212, or 0.71, and is chosen.
        const float shown = std::fmod(room, cardWidth + static_cast<float>(gap)) / cardWidth;
        if (shown >= kLeastShown && shown <= kMostShown) return gap;
    }
    return kCardGaps[0];
}

void CardRowAids::Attach(ScrollList& list) {
    UiElement& parent = *list.GetParent();
    // The surface and the bar are made on the first call; refilling the same list just resizes and
    // updates them. The handler captures this and list_ is a plain pointer, so the aids must stay
    // where they are and the list must outlive them.
    if (list_ != &list) {
        list_ = &list;
        dragArea_ = parent.Add("ListDragArea");
        dragArea_->SendToBack();
        lifetime_ += dragArea_->Pointer.Subscribe(
            [this](UiElement&, PointerRecord& record) { OnDragAreaPointer(record); });
        barTrack_ = parent.AddChild(UiStyle::CreatePanel(kBarSize, kBarTrackColor, "ListScrollTrack"));
        bar_ = parent.AddChild(UiStyle::CreatePanel(kBarSize, kBarColor, "ListScrollBar"));
    }
    dragArea_->SetSize(parent.GetSize());
    Update();
}

void CardRowAids::OnDragAreaPointer(PointerRecord& record) {
    const bool held = record.capturedElement.Get() == dragArea_.get();
    // A press that another element has already captured is left to it, and later moves count only
    // while the surface holds the capture.
    if (record.kind == PointerKind::Pressed && !record.capturedElement) {
        record.capturedElement = dragArea_;
        record.handled = true;
        dragFrom_ = record.position.x;
    } else if (record.kind == PointerKind::Moved && held) {
        // The exchange makes this the step since the last event: from 500 to 470 it is -30, which
        // scrolls 30 units on. After a pull past an end, the row therefore follows again as soon
        // as the mouse turns back.
        const float moved = record.position.x - std::exchange(dragFrom_, record.position.x);
        ScrollWithinEnds(*list_, list_->GetScrollPosition() + moved);
        record.handled = true;
    } else if (record.kind == PointerKind::Released && held) {
        record.capturedElement = nullptr;
        record.handled = true;
    }
}

void CardRowAids::Update() {
    if (!list_ || list_->GetItems().empty()) return;
    const float overflow = list_->GetItems().back()->GetRight() - list_->GetWidth();
    bar_->SetVisible(overflow > 0);
    barTrack_->SetVisible(overflow > 0);
    if (overflow <= 0) return;
    barTrack_->SetSize(list_->GetWidth(), kBarSize.y);
    barTrack_->SetPosition(list_->GetX(), list_->GetBottom() + kBarGap);
    const float travel = list_->GetWidth() - bar_->GetWidth();
    // For a list 1000 wide with an overflow of 500, the 72-unit bar can travel 928; at position
    // -250 the share is 0.5 and the bar stands 464 units in. The return above keeps the divisor
    // positive.
    const float share = std::clamp(-list_->GetScrollPosition() / overflow, 0.0f, 1.0f);
    bar_->SetPosition(list_->GetX() + travel * share, list_->GetBottom() + kBarGap);
}

void FollowMouseWheel(ScrollList& list) {
    const float notches = Mouse::GetState().wheelNotches;
    const bool covered = EngineServices::UiHost->GetInputRoot() != &list.GetRoot();
    if (notches != 0 && !covered) ScrollWithinEnds(list, list.GetScrollPosition() + notches * kWheelStep);
}

MenuList::MenuList(Orientation orientation) : ScrollList("List") {
    SetOrientation(orientation);
    // A row gets its spacing in SetItems, where the width of its cards is known, and its bar from
    // rowAids_ in place of a thumb.
    if (!IsVertical()) return;
    SetSpacing(kRowGap);
    SetThumb(ImageElement("scroll_thumb"_region));
    SetTrackDragEnabled(true);
}

void MenuList::SetItems(const std::vector<UiElementPtr>& items) {
    const Vector2 room = GetParent()->GetSize();
    const float margin = UiStyle::ListMargin;
    Clear();
    if (!IsVertical() && !items.empty())
        SetSpacing(ChooseCardGap(items.front()->GetWidth(), room.x - margin));
    for (const UiElementPtr& item : items) AddItem(item);
    if (IsVertical()) {
        SetViewportSize(kTrackWidth, room.y - 2 * margin);
        TopCentre((room.x + kTrackWidth) / 2, margin).Apply(*this);
    } else {
        // Measured after the items are added, since it reads where the last one ends. A short row
        // gets a viewport of just that length and so stands centred.
        const float length = items.empty() ? 0 : items.back()->GetRight();
        SetViewportSize(std::min(length, room.x - margin - UiStyle::ListRightMargin), 0);
        Centred(room / 2).Apply(*this);
        rowAids_.Attach(*this);
    }
    EngineServices::UiHost->GetFocusManager().Refresh();
}

void MenuList::ReplaceItems(const std::vector<UiElementPtr>& items) {
    const float position = GetScrollPosition();
    const int selected = GetSelectedIndex();
    SetItems(items);
    // The old selection may lie past the new end: index 4 becomes 2 when three items remain, and
    // -1 when none do. The position was read before SetItems, which clears the list, and is
    // limited to the new ends below.
    SetSelectedIndex(std::min(selected, static_cast<int>(items.size()) - 1));
    ScrollWithinEnds(position);
}

void MenuList::Reveal(int index) {
    SetSelectedIndex(index);
    const UiElement* item = GetSelectedItem();
    if (!item) return;
    const float start = Along(item->GetPosition());
    const float end = start + Along(item->GetSize());
    // In a view of 600 at position 0, an item from 700 to 820 gives min(0, -220), so the list
    // moves to -220. An item already in full view changes nothing. The outer max makes the start
    // win when an item is longer than the view.
    ScrollWithinEnds(std::max(-start, std::min(GetScrollPosition(), Along(GetSize()) - end)));
}

void MenuList::Update(const GameTime& gameTime) {
    ScrollList::Update(gameTime);
    FollowMouseWheel(*this);
    // Comes last, so that the bar shows the position after this frame's scrolling. For a column it
    // does nothing, as the aids were never attached.
    rowAids_.Update();
}

bool MenuList::HandleNavigation(int dx, int dy, int repeat) {
    if (!MoveSelection(dx, dy, repeat)) return false;
    Reveal(GetSelectedIndex());
    return true;
}

void MenuList::ScrollWithinEnds(float position) {
    // Qualified because the member's name hides the helper of the same name.
    game::ScrollWithinEnds(*this, position);
}

}  // namespace game
