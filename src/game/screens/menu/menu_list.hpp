#pragma once

#include <vector>

#include "base/time_span.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// Scrolls the list by this frame's turn of the mouse wheel, within its ends, unless a popup covers it. A
/// screen whose list is no `MenuList` calls it in its update.
void FollowMouseWheel(ScrollList& list);

/// A scroll list that spans its parent, with a margin at both ends and centred across. It also follows the
/// mouse wheel, and the controller's selection in either direction.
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
};

}  // namespace game
