#pragma once

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "base/time_span.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

/// Turns the old rank's badge into the new one. That starts with `Show`, and the buttons come after it.
class RankUpDialog : public MessageDialogBase {
public:
    RankUpDialog(const RankRecord& oldRank, const RankRecord& newRank, TimeSpan delay);

private:
    void OnShown();
    void StartCrossFade();
    void SetCrossFade(float progress);
    void SetButtonsVisible(bool visible);
    Task<> SubmitRank();

    RankRecord newRank_;
    TimeSpan delay_;
    UiElementPtr oldBadge_;
    UiElementPtr newBadge_;
    /// The wait, then the fade.
    Subscription crossFade_;
    Task<> submission_;
};

}  // namespace game
