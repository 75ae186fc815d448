#pragma once

#include <string>
#include <string_view>

#include "base/time_span.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A screen of the menu. It never switches screens itself: it asks the scene that hosts it.
class NavigableScreen : public UiElement, public IBackHandler {
public:
    /// Sibling screens find each other by name.
    explicit NavigableScreen(std::string name);

    Event<> CloseRequested;
    /// The target is null when it was not found.
    Event<UiElement*> NavigationRequested;

    void RequestClose();
    void RequestNavigation(ElementRef target);
    /// Asks for the sibling of that name.
    void NavigateTo(std::string_view screenName);
    bool HandleBack() override;

    /// False fails the scene's load.
    virtual bool LoadContent() { return true; }
    virtual void UnloadContent() {}
    /// These two follow the hosting scene, not the screen's own visibility.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void Update(const GameTime& /*gameTime*/) {}
};

}  // namespace game
