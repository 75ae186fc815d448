/*
 * Starts a game, loads its object templates and three atlases, and gives each test a layer the
 * size of the screen. Tests put widgets on it, drive them with Tap and Wait, which both advance
 * the game by whole steps, and read them back through Texts and Shows.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/ui/style/placement.hpp"
#include "support/game/game_fixture.hpp"
#include "support/game/layout_faults.hpp"

namespace game {

/// A new game with the menu's atlases and one empty layer to put widgets on.
class WidgetFixture : public support::GameFixture {
protected:
    using GameFixture::GameFixture;

    void SetUp() override {
        Start();
        GameManager::Instance->LoadObjectTemplates();
        for (const char* atlas : {"shared", "menu", "album"})
            EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(atlas));
        // Not an owner: the pointer is good only while the host keeps the layer.
        layer = EngineServices::UiHost->AddLayer("widgets").get();
        layer->SetSize(ScreenSize());
    }

    void Tap(const UiElement& element) {
        const Vector2 centre = element.ToGlobal(element.GetSize() / 2);
        // Stepping after each event lets the press be handled before the release arrives.
        for (const PointerKind kind : {PointerKind::Pressed, PointerKind::Released}) {
            EngineServices::UiHost->DispatchTouch(0, kind, centre);
            Step();
        }
    }

    // The cast drops any part of a step that is left over.
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFixedStep.GetTotalSeconds())); }

    /// The visible texts at and below the element, joined by "|".
    static std::string Texts(const UiElement& element) {
        // A hidden element hides the texts of its children too.
        if (!element.IsSelfVisible()) return {};
        std::string texts = element.GetDisplayedText();
        for (const auto& child : element.GetChildren()) {
            const std::string more = Texts(*child);
            texts += (texts.empty() || more.empty() ? "" : "|") + more;
        }
        return texts;
    }

    // The added bars make only whole texts match: "Open" is not found in "|Open (2)|".
    static bool Shows(const UiElement& element, const std::string& text) {
        return ("|" + Texts(element) + "|").find("|" + text + "|") != std::string::npos;
    }

    ElementGroup* layer = nullptr;
};

}  // namespace game
