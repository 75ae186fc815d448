#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/input_hub.hpp"
#include "framework/input/keys.hpp"
#include "game/prelude.hpp"
#include "playtest/driver/ui_query.hpp"
#include "support/game/game_fixture.hpp"

namespace game {

/// The game with an empty layer to open popups on, driven through the same input queue as a player's hands.
class PopupFixture : public support::GameFixture {
protected:
    explicit PopupFixture(Point size = {1280, 720});
    struct Later {};
    /// Starts nothing: the test sets its platform objects up first and then calls StartWithLayer.
    explicit PopupFixture(Later, Point size = {1280, 720}) : GameFixture(size) {}
    ~PopupFixture() override;

    /// Starts the game and opens the empty layer.
    void StartWithLayer();
    /// Takes the layer away; the game may be killed afterwards.
    void CloseLayer();

    /// Opens the element as a popup.
    template <class Popup>
    std::shared_ptr<Popup> Open(std::shared_ptr<Popup> popup) {
        EngineServices::UiHost->Show(popup);
        Step();
        return popup;
    }

    void Wait(double milliseconds);
    void Tap(const UiElement& element);
    /// Taps the visible element with that name or text; fails the test when there is none.
    void Tap(std::string_view nameOrText);
    static bool Shows(std::string_view nameOrText);
    void HitKey(Keys key);
    void HitButton(Buttons button);
    void PlugInController();

    /// Notes the word whenever the event is raised.
    template <class... Arguments>
    void Note(Event<Arguments...>& event, std::string word) {
        subscriptions += event.Subscribe([this, word] { notes_ += (notes_.empty() ? "" : " ") + word; });
    }
    /// What was noted since the last call, separated by spaces.
    std::string TakeNotes() { return std::exchange(notes_, {}); }

    std::shared_ptr<ElementGroup> layer;
    Lifetime subscriptions;

private:
    std::string notes_;
};

}  // namespace game
