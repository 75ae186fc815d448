#pragma once

#include <memory>

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace engine {
class ImageElement;
class Label;
}  // namespace engine

namespace game {

/// Says that life tokens were spent, and how many are left.
class CounterDialog : public MessageDialogBase {
public:
    CounterDialog();

    /// 1 for a single token, anything else for several. The tokens left are counted now.
    void SetMode(int mode);

private:
    std::shared_ptr<ImageElement> picture_;
    std::shared_ptr<Label> modeText_;
    std::shared_ptr<Label> counterText_;
};

}  // namespace game
