/*
 * Turns a screen's wish to close or move on into events for the scene to answer; siblings are
 * looked up under the shared parent, so without a parent the target sent is null.
 */
#include "game/ui/bases/navigable_screen.hpp"

#include <utility>

namespace game {

NavigableScreen::NavigableScreen(std::string name) : UiElement(std::move(name)) {}

void NavigableScreen::RequestClose() {
    CloseRequested.Raise();
}

void NavigableScreen::RequestNavigation(ElementRef target) {
    NavigationRequested.Raise(target.Get());
}

void NavigableScreen::NavigateTo(std::string_view screenName) {
    RequestNavigation(GetParent() ? GetParent()->FindDirectChild(screenName) : nullptr);
}

bool NavigableScreen::HandleBack() {
    RequestClose();
    return true;
}

}  // namespace game
