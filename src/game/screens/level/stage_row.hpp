#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
}  // namespace engine

namespace game {

enum class StageRowState { Done = 0, Pending = 1, Current = 2 };

/// One stage of the level in the pause screen's list.
class StageRow : public UiElement {
public:
    StageRow(std::string_view textKey, float maximumWidth);

    StageRowState GetState() const { return state_; }
    void SetState(StageRowState state);

private:
    std::shared_ptr<ImageElement> icon_;
    StageRowState state_ = StageRowState::Pending;
};

}  // namespace game
