#pragma once

#include <memory>

#include "base/time_span.hpp"
#include "game/ui/cards/item_card_widget.hpp"

namespace game {

/// A driver's card on the race result: it adds the time, and gold trimmings for the winner.
class SideItemCard final : public ItemCardWidget {
public:
    explicit SideItemCard(bool side);

    /// Call it once. The winner's badge reaches 110 units above the card.
    void Fill(GameServicePlayerPtr entry, const CarCatalogEntry& car, bool highlighted);
    /// A zero time that is no delta shows as no time.
    void SetTime(TimeSpan time, bool isDelta);

private:
    void Highlight();

    std::shared_ptr<FittedLabel> timeTitle_;
    std::shared_ptr<FittedLabel> timeLabel_;
    std::shared_ptr<FittedLabel> fractionLabel_;
};

}  // namespace game
