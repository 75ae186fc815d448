#pragma once

#include <memory>

#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

class CounterDialog;

/// Tells the player that life tokens were turned into lives, and how many tokens are left.
class ObjectInfoPopup : public PopupBase {
public:
    ObjectInfoPopup();

    int GetTarget() const { return target_; }
    /// The number of tokens spent. Call it after taking them.
    void SetTarget(int count);

private:
    std::shared_ptr<CounterDialog> content_;
    int target_ = 0;
};

}  // namespace game
