/*
 * Searches and prints the tree of interface elements, and sets the game's language. The searches
 * rest on FindAll, whose order makes the first match the front-most one; Find goes through the
 * layers from the top down, and FindOnTop looks only below the root that takes input. An invisible
 * element hides everything under it from searches and dump alike.
 */
#include "playtest/driver/ui_query.hpp"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/settings.hpp"

namespace playtest {
namespace {

bool Answers(const UiElement& element, std::string_view nameOrText) {
    return element.GetName() == nameOrText || element.GetDisplayedText() == nameOrText;
}

// Parents come before children and back before front, the reverse of FindAll. A line reads like
// `Button #Play "Go" 200x60 at 40,300 disabled`; the size is the element's own, the corner is in
// global coordinates.
void Dump(const UiElement& element, const std::string& indent, std::string& lines) {
    if (!element.IsVisible()) return;
    const Vector2 corner = element.ToGlobal(Vector2::Zero);
    lines += indent + element.GetTypeName();
    if (!element.GetName().empty()) lines += " #" + element.GetName();
    if (const std::string text = element.GetDisplayedText(); !text.empty()) lines += " \"" + text + "\"";
    lines += fmt::format(" {:.0f}x{:.0f} at {:.0f},{:.0f}{}\n", element.GetWidth(), element.GetHeight(),
                         corner.x, corner.y, element.IsEnabled() ? "" : " disabled");
    for (const UiElementPtr& child : element.GetChildren()) Dump(*child, indent + "  ", lines);
}

}  // namespace

std::vector<UiElementPtr> FindAll(UiElement& root, const std::function<bool(const UiElement&)>& matches) {
    std::vector<UiElementPtr> found;
    if (!root.IsVisible()) return found;
    const auto& children = root.GetChildren();
    // Later children count as in front of earlier ones, and children as in front of their parent.
    // If a root and its children A and B all match, the result is B, A, root.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const std::vector<UiElementPtr> below = FindAll(**child, matches);
        found.insert(found.end(), below.begin(), below.end());
    }
    if (matches(root)) found.push_back(root.shared_from_this());
    return found;
}

UiElementPtr Find(std::string_view nameOrText) {
    const auto& layers = EngineServices::UiHost->GetLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const auto found =
            FindAll(**layer, [nameOrText](const UiElement& each) { return Answers(each, nameOrText); });
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

UiElementPtr FindOnTop(std::string_view nameOrText) {
    UiElement* root = EngineServices::UiHost->GetInputRoot();
    if (!root) return nullptr;
    const auto found = FindAll(
        *root, [nameOrText](const UiElement& each) { return each.IsEnabled() && Answers(each, nameOrText); });
    return found.empty() ? nullptr : found.front();
}

std::string DumpUi() {
    std::string lines;
    for (const auto& layer : EngineServices::UiHost->GetLayers()) Dump(*layer, "", lines);
    return lines;
}

void ChooseLanguage(const std::string& code) {
    LocalizationManager& localization = *EngineServices::LocalizationManager;
    const auto id = localization.FindLanguage(code);
    // Thrown before anything is changed, so an unknown code leaves the setting and the language as
    // they were.
    if (!id) throw std::runtime_error("the game has no language \"" + code + "\"");
    GameManager::Instance->GetSettings().displayMode = *id;
    localization.SetLanguage(*id);
}

}  // namespace playtest
