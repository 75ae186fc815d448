/*
 * Starts the game with an empty layer on top and turns taps, keys and controller buttons into
 * events on the platform's input queue. Each press and each release is followed by a step of its
 * own, so the game sees them as separate frames.
 */
#include "../tests/game/screens/popup_fixture.hpp"

#include "base/time_span.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "framework/input/touch_panel.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/ui/style/placement.hpp"
#include "popup_fixture.hpp"

namespace game {

PopupFixture::PopupFixture(Point size) : GameFixture(size) {
    StartWithLayer();
}

void PopupFixture::StartWithLayer() {
    Start();
    GameManager::Instance->LoadObjectTemplates();
    for (const char* atlas : {"shared", "hud", "controls", "menu", "album"}) {
        EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(atlas));
    }
    layer = EngineServices::UiHost->AddLayer("Test");
    layer->SetSize(ScreenSize());
}

PopupFixture::~PopupFixture() {
    CloseLayer();
}

void PopupFixture::CloseLayer() {
    subscriptions.Clear();
    // Makes a second call harmless: the layer is already null when the destructor follows an
    // explicit CloseLayer, and there is no game to step once it was killed.
    if (!layer || !mainGame) return;
    EngineServices::UiHost->RemoveLayer(layer);
    layer.reset();
    Step();
}

void PopupFixture::Wait(double milliseconds) {
    // Rounds up to whole fixed steps; zero milliseconds takes none.
    for (TimeSpan passed; passed < TimeSpan::FromMilliseconds(milliseconds); passed += kFixedStep) Step();
}

void PopupFixture::Tap(const UiElement& element) {
    // ToGlobal answers in UI units while touches arrive in pixels, hence the division by UiScale.
    const Vector2 pixel = element.ToGlobal(element.GetSize() / 2) / DisplayMetrics::UiScale;
    for (const auto state : {TouchLocationState::Pressed, TouchLocationState::Released}) {
        platform.GetInput().SendTouch(0, state, pixel);
        Step();
    }
}

void PopupFixture::Tap(std::string_view nameOrText) {
    const UiElementPtr element = playtest::Find(nameOrText);
    // A failed assertion returns from this method only, and the calling test runs on.
    ASSERT_TRUE(element) << nameOrText << " is not among\n" << playtest::DumpUi();
    Tap(*element);
}

bool PopupFixture::Shows(std::string_view nameOrText) {
    return playtest::Find(nameOrText) != nullptr;
}

void PopupFixture::HitKey(Keys key) {
    for (const bool down : {true, false}) {
        platform.GetInput().SendKey(key, down);
        Step();
    }
}

void PopupFixture::HitButton(Buttons button) {
    for (const bool down : {true, false}) {
        platform.GetInput().SendButton(button, down);
        Step();
    }
}

void PopupFixture::PlugInController() {
    platform.GetInput().SendGamePadConnected(true);
    Step(2);
}

}  // namespace game
