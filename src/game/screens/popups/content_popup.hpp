#pragma once

#include <memory>
#include <string_view>

#include "game/prelude.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

class MessageDialogBase;

/// Shows one message dialog in the middle of a dimmed screen, and closes when that is done.
class ContentPopup : public PopupBase {
public:
    /// Empty until SetContent.
    ContentPopup();
    explicit ContentPopup(std::shared_ptr<MessageDialogBase> dialog);

    /// Shows a reward as a day of the calendar.
    void SetContent(int amount, RewardKind kind);
    void SetContent(const Reward& reward, std::string_view titleKey);

private:
    void SetDialog(std::shared_ptr<MessageDialogBase> dialog);

    std::shared_ptr<MessageDialogBase> dialog_;
};

}  // namespace game
