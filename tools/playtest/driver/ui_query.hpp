#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/prelude.hpp"
#include "engine/ui/ui_element.hpp"

namespace playtest {

using namespace game;

/// The visible elements at and below the root that match, front-most first.
std::vector<UiElementPtr> FindAll(UiElement& root, const std::function<bool(const UiElement&)>& matches);

/// The front-most visible element with this name or displayed text, in any layer; null when there is none.
UiElementPtr Find(std::string_view nameOrText);
/// The same among what takes input now: the enabled elements of the top popup, or else of the top layer.
UiElementPtr FindOnTop(std::string_view nameOrText);

/// Shows the game in the language of that code, such as de or pt-BR, as a player who picks it in the
/// settings would. Throws std::runtime_error for a code the game does not know.
void ChooseLanguage(const std::string& code);

/// The visible elements of all layers, one to a line: class, name, text and place on the screen.
std::string DumpUi();

}  // namespace playtest
