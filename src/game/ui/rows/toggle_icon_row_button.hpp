#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/nine_patch_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// A settings row that switches something: its icon is struck through while it is off.
class ToggleIconRowButton final : public NinePatchButton {
public:
    ToggleIconRowButton(std::string name, std::string_view iconRegion, std::string_view textKey);

protected:
    void OnCheckedChanged() override;

private:
    UiElementPtr offMark_;
};

}  // namespace game
