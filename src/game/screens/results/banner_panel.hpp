#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class Label;
}  // namespace engine

namespace game {

/// A speech bubble, as wide as its two ends and `middleCount` pieces between them.
class BannerPanel : public UiElement {
public:
    BannerPanel(std::string_view textKey, int middleCount);

    void SetText(std::string_view textKey);

private:
    std::shared_ptr<Label> label_;
};

}  // namespace game
