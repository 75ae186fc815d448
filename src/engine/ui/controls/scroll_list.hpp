#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/time_span.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class ImageButton;

enum class Orientation { Horizontal = 0, Vertical = 1 };
enum class ThumbSide { Left = 0, Right = 1 };

/// A column or row of items that the player drags and flicks.
///
/// Its owner calls Update every frame. The list does not clip: items scroll out from under it and stay
/// drawn. It sizes itself from its items, so place it after adding them. The thumb and the scrolling that
/// follows the selection are vertical whatever the orientation.
class ScrollList : public UiElement, public IFocusLayer {
public:
    explicit ScrollList(std::string name = {});

    /// Appends the item, which must have its size already, and scrolls back to the start.
    void AddItem(UiElementPtr item);
    void Clear();
    const std::vector<UiElementPtr>& GetItems() const { return items_; }

    void SetOrientation(Orientation orientation);
    Orientation GetOrientation() const { return orientation_; }
    /// The gap before each item added from now on.
    void SetSpacing(int spacing) { spacing_ = spacing; }
    int GetSpacing() const { return spacing_; }
    /// Vertical: the width of the thumb's strip and the visible height. Horizontal: the visible width.
    void SetViewportSize(float width, float height);
    /// The thumb is a clone of `prototype`.
    void SetThumb(const UiElement& prototype);
    void SetThumbSide(ThumbSide side);
    ThumbSide GetThumbSide() const { return thumbSide_; }
    void SetTrackDragEnabled(bool enabled) { trackDragEnabled_ = enabled; }
    bool IsTrackDragEnabled() const { return trackDragEnabled_; }
    /// The speed lost each millisecond, in units per millisecond.
    void SetDeceleration(float deceleration) { deceleration_ = deceleration; }
    float GetDeceleration() const { return deceleration_; }
    /// The items and the thumb with its gaps, by the visible height.
    Vector2 GetFullSize() const;

    /// 0 at the start and negative when scrolled.
    float GetScrollPosition() const;
    /// Does not clamp.
    void SetScrollPosition(float position);

    /// -1 only when the list is empty: with nothing selected, the first visible item becomes the selection.
    int GetSelectedIndex();
    void SetSelectedIndex(int index);
    UiElement* GetSelectedItem();
    UiElement* GetCurrentItem() { return GetSelectedItem(); }
    /// Selects the item and centres it as far as the ends allow.
    void ScrollToItem(int index);
    /// Answers false at the ends and across the list's axis. A held direction takes ever larger steps.
    bool MoveSelection(int dx, int dy, int repeat);
    void EnsureSelectedVisible();

    void Update(const GameTime& gameTime);

    bool HandleNavigation(int dx, int dy, int repeat) override { return MoveSelection(dx, dy, repeat); }
    UiElement* GetFocusedElement() override { return GetCurrentItem(); }

private:
    static constexpr std::size_t kFlickSamples = 5;
    static constexpr float kDefaultDeceleration = 0.0125f;

    float Along(Vector2 vector) const { return orientation_ == Orientation::Vertical ? vector.y : vector.x; }
    /// How far the items reach beyond the list; negative when they do not fill it.
    float GetOverflow() const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    void Relayout();
    void PlaceThumb();
    void UpdateThumb();
    void OnContentPointer(PointerRecord& record);
    void BeginDrag(const PointerRecord& record);
    void ContinueDrag(PointerRecord& record);
    void EndDrag(PointerRecord& record);
    bool DragExceedsThreshold() const;
    bool StealCapture(PointerRecord& record);
    void DragBy(float distance);
    void ScrollBy(float distance);
    void StopMoving();
    void OnTrackPointer(PointerRecord& record);
    int FindFirstVisibleItem() const;
    void ClampSelectionToVisible();

    std::shared_ptr<ImageButton> content_;
    UiElementPtr track_;
    UiElementPtr thumb_;
    std::vector<UiElementPtr> items_;
    Orientation orientation_ = Orientation::Vertical;
    ThumbSide thumbSide_ = ThumbSide::Right;
    int spacing_ = 0;
    int selectedIndex_ = -1;
    bool trackDragEnabled_ = false;
    float deceleration_ = kDefaultDeceleration;

    std::optional<int> trackedPointer_;
    Vector2 pressPosition_{};
    Vector2 lastPosition_{};
    /// The finger's movement in each of the last frames, oldest first.
    std::array<float, kFlickSamples> recentDeltas_{};
    float pendingDelta_ = 0;
    float velocity_ = 0;  ///< Units per millisecond.
    int direction_ = 1;
    bool inertia_ = false;

    Lifetime ownSubscriptions_;
};

}  // namespace engine
