#pragma once

#include <vector>

#include "base/lifetime.hpp"
#include "base/time_span.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// Scrolls the list by this frame's turn of the mouse wheel, within its ends, unless a popup covers it. A
/// screen whose list is no `MenuList` calls it in its update.
void FollowMouseWheel(ScrollList& list);

/// A gap between cards at which the screen's edge cuts through one, so that the player sees that the row
/// goes on. `room` runs from the row's start to the screen's edge.
int ChooseCardGap(float cardWidth, float room);

/// What a row of cards adds to its scroll list on a desktop: a bar under the row, shown while the row runs
/// past the edge, that tells how far it is scrolled (as the thumb does beside a column), and a surface behind
/// it that lets a mouse drag the row from anywhere around the cards, as a finger does on them.
class CardRowAids {
public:
    /// The list must be laid out in its parent, which the surface fills.
    void Attach(ScrollList& list);
    /// Places the bar; call it every frame after the list's own update.
    void Update();

private:
    void OnDragAreaPointer(PointerRecord& record);

    ScrollList* list_ = nullptr;
    UiElementPtr bar_;
    UiElementPtr barTrack_;
    UiElementPtr dragArea_;
    float dragFrom_ = 0;
    Lifetime lifetime_;
};

/// A scroll list that spans its parent, with a margin at both ends and centred across. It also follows the
/// mouse wheel, and the controller's selection in either direction. A row has the aids above.
class MenuList final : public ScrollList {
public:
    explicit MenuList(Orientation orientation);

    /// Replaces the items. The list must have its parent.
    void SetItems(const std::vector<UiElementPtr>& items);
    /// The same, staying where it was scrolled to.
    void ReplaceItems(const std::vector<UiElementPtr>& items);
    /// Selects an item and scrolls just far enough to show all of it.
    void Reveal(int index);
    /// Scrolls there, but no further than the ends.
    void ScrollWithinEnds(float position);
    void Update(const GameTime& gameTime);

    bool HandleNavigation(int dx, int dy, int repeat) override;

private:
    bool IsVertical() const { return GetOrientation() == Orientation::Vertical; }
    float Along(Vector2 vector) const { return IsVertical() ? vector.y : vector.x; }

    CardRowAids rowAids_;
};

}  // namespace game
