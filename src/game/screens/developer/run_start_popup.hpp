#pragma once

#include <functional>
#include <memory>

#include "base/cancellation.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "game/prelude.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class FittedLabel;

/// Lets a developer start a free race on any race level, against a drive from either run server.
class RunStartPopup final : public DialogPopup {
public:
    RunStartPopup();

private:
    std::shared_ptr<TextButton> AddSetting(const char* name, std::function<void()> change);
    void Restart();
    void StopRequest();
    Task<> RequestAsync(CancellationToken token);

    std::shared_ptr<FittedLabel> status_;
    std::shared_ptr<TextButton> levelButton_;
    std::shared_ptr<TextButton> serverButton_;
    int levelNumber_ = 1;
    CancellationSource cancellation_;
    Subscription request_;
};

}  // namespace game
