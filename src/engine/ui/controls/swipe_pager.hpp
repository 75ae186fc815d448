#pragma once

#include <string>
#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

/// A row of pages turned by swiping, with a row of dots that shows which one is current. Only the image
/// buttons of the current page are enabled.
///
/// Size the pager first, then name the indicator images, add the pages and last set the indicator offset.
/// The slide is the float animation `pager_slide` of the animation library.
class SwipePager : public UiElement {
public:
    explicit SwipePager(std::string name = {});

    void AddPage(UiElementPtr page);
    /// Also forgets the indicator images and their offset.
    void ClearPages();
    /// The pager stops listening to touches for good.
    void DetachInput();

    /// The gap before each page added from now on.
    void SetSpacing(int spacing) { spacing_ = spacing; }
    int GetSpacing() const { return spacing_; }
    /// Centres the dots this far below the pages.
    void SetIndicatorOffset(int offset);
    int GetIndicatorOffset() const { return indicatorOffset_; }
    void SetCurrentIndicatorImage(std::string regionName);
    const std::string& GetCurrentIndicatorImage() const { return currentIndicatorImage_; }
    void SetOtherIndicatorImage(std::string regionName);
    const std::string& GetOtherIndicatorImage() const { return otherIndicatorImage_; }

private:
    enum class Phase { Idle, Dragging, Sliding };

    void AddIndicator();
    void ApplyIndicatorImages(UiElement& indicator) const;
    void UpdateIndicators();
    void UpdatePageInteraction();
    void OnSwipePointer(PointerRecord& record);
    void EndDrag(float releaseX);
    void Slide(float distance);
    void Settle();

    UiElementPtr pages_;
    UiElementPtr indicators_;
    std::vector<UiElementPtr> pageOrder_;
    std::string currentIndicatorImage_;
    std::string otherIndicatorImage_;
    float pageWidth_ = 0;
    int indicatorOffset_ = 0;
    int spacing_ = 0;
    int currentPage_ = 0;
    Phase phase_ = Phase::Idle;
    float pressX_ = 0;
    float lastX_ = 0;

    Subscription input_;
    Subscription slide_;
    Subscription settleTimer_;
};

}  // namespace engine
