#pragma once

#include <string>
#include <string_view>

#include "game/ui/buttons/styled_icon_button.hpp"

namespace game {

/// An icon button with a notification badge on its top right corner. The badge starts visible.
class BadgeButton final : public StyledIconButton {
public:
    BadgeButton(std::string_view iconRegion, Color normal, Color pressed, float width, float height,
                std::string name = {});

    void SetBadgeVisible(bool visible) { badge_->SetVisible(visible); }
    bool IsBadgeVisible() const { return badge_->IsSelfVisible(); }

private:
    UiElementPtr badge_;
};

}  // namespace game
