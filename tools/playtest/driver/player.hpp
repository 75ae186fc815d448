#pragma once

#include <string_view>

#include "engine/ui/ui_element.hpp"
#include "playtest/driver/driver.hpp"

namespace playtest {

/// What a person does with the menus, made of nothing but input events. Each waits for its element to appear,
/// and throws std::runtime_error when it cannot be done.
class Player {
public:
    explicit Player(Driver& driver) : driver_(driver) {}

    /// Whether it takes input now, in the game or on the host's top view.
    static bool CanUse(std::string_view nameOrText);
    /// Whether it takes input and stands within the visible part of its list, if it is in one.
    static bool IsInView(std::string_view nameOrText);

    /// Turns the mouse wheel first, if the element is further along a list.
    void Tap(std::string_view nameOrText);
    /// Walks the controller's focus to the element and presses A.
    void Select(std::string_view nameOrText);
    /// Drags one element onto another.
    void Drag(std::string_view from, std::string_view to);
    /// Drives the level or race in play to its end.
    void Drive();
    /// Sits through the splash until the main menu, and signs in if the game service asks.
    void StartToMenu();
    void ConnectController();
    /// Turns the mouse wheel over the element's list until the element is in view; false when the list will
    /// not bring it there, or when the element leaves its list meanwhile.
    [[nodiscard]] bool TryScrollTo(const UiElement& element);

private:
    UiElementPtr WaitFor(std::string_view nameOrText);
    void ScrollTo(const UiElement& element);
    bool StepFocusTowards(const UiElement& target);

    Driver& driver_;
};

}  // namespace playtest
