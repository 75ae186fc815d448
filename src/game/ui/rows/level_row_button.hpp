#pragma once

#include <memory>

#include "game/ui/rows/row_button.hpp"

namespace game {

class DailyBonusPack;
class IconTextPanel;

/// The row of the day's bonus level: blue and with the bonus until that is claimed, then green.
class LevelRowButton final : public RowButton {
public:
    explicit LevelRowButton(const DailyBonusPack& record);

    void Update(const DailyBonusPack& record);

private:
    void ApplyColours(const DailyBonusPack& record);

    std::shared_ptr<ImageElement> picture_;
    std::shared_ptr<FittedLabel> number_;
    std::shared_ptr<FittedLabel> rewardLabel_;
    std::shared_ptr<IconTextPanel> reward_;
};

}  // namespace game
