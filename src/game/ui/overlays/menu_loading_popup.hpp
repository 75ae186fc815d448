#pragma once

#include <cstddef>
#include <memory>

#include "base/time_span.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

/// Dims and blocks the menu while it is being rebuilt. Show it through the UI host.
class MenuLoadingPopup final : public ImageButton {
public:
    MenuLoadingPopup();

private:
    void OnShown();
    void OnFrame(TimeSpan elapsed);

    std::shared_ptr<FittedLabel> cyclingLabel_;
    TimeSpan sinceChange_;
    std::size_t index_ = 0;
    Subscription frames_;
};

}  // namespace game
