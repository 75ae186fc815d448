/*
 * Makes the root elements that scenes hang their content on, sized once from the screen as it is
 * at the time of the call.
 */
#include "game/screens/scenes/scene_root.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/element_group.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

std::shared_ptr<ElementGroup> CreateSceneRoot(std::string name) {
    auto root = std::make_shared<ElementGroup>(std::move(name));
    root->SetSize(ScreenSize());
    return root;
}

std::shared_ptr<ElementGroup> CreateLoadingRoot(std::string name) {
    auto root = CreateSceneRoot(std::move(name));
    // The panel goes in before the root is returned, so it precedes whatever a scene adds.
    const auto background = root->Add<ColorPanel>();
    background->SetSize(root->GetSize());
    background->SetColor(UiStyle::LoadingBackgroundColor);
    return root;
}

}  // namespace game
