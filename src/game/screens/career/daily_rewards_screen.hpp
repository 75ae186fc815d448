#pragma once

#include <memory>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class Reward;
class SocialStatusPanel;

/// The month's rewards, one of which can be claimed each day, beside those that come next.
class DailyRewardsScreen final : public MenuScreenBase {
public:
    DailyRewardsScreen();

    void UnloadContent() override;

private:
    void OnShown() override;
    void RebuildMonth();
    void RebuildUpcoming();
    void OnDayTapped(const std::shared_ptr<Reward>& reward);

    std::shared_ptr<SocialStatusPanel> social_;
    UiElementPtr upcoming_;
    int columns_;
    int upcomingColumns_;
    std::shared_ptr<int> column_ = std::make_shared<int>(0);
};

}  // namespace game
