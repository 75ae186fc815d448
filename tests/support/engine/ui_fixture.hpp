#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input_manager.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/input_hub.hpp"
#include "support/engine/engine_fixture.hpp"

namespace support {

/// A running engine with one empty layer, driven through the same input queue as a player's hands.
/// Its atlas has the white regions "wide" (60 x 20), "patch" (30 x 30) and "dot" (10 x 10).
class UiFixture : public EngineTest {
protected:
    static constexpr framework::Vector2 kScreenSize{1024, 768};
    static constexpr const char* kFont = "mono";

    UiFixture();

    void Step(int frames = 1);

    // Each of these takes as many frames as it has events.
    void Press(framework::Vector2 position, int finger = 0);
    void Move(framework::Vector2 position, int finger = 0);
    void Release(framework::Vector2 position, int finger = 0);
    void Tap(framework::Vector2 position, int finger = 0);
    void HitKey(framework::Keys key, int framesHeld = 1);
    void HitButton(framework::Buttons button, int framesHeld = 1);
    framework::InputHub& GetInput() { return platform.GetInput(); }

    engine::UiElementPtr AddBox(engine::UiElement& parent, std::string name, framework::Rectangle area);
    /// A button without a picture that notes its name when it is clicked.
    std::shared_ptr<engine::ImageButton> AddButton(engine::UiElement& parent, const std::string& name,
                                                   framework::Rectangle area);

    void Note(std::string_view word);
    /// Notes the word whenever the event is raised.
    template <class... Arguments>
    void Note(base::Event<Arguments...>& event, std::string word) {
        lifetime += event.Subscribe([this, word] { Note(word); });
    }
    /// What was noted since the last call, separated by spaces.
    std::string TakeNotes();

    engine::UiHost& host = *engine::EngineServices::UiHost;
    std::shared_ptr<engine::ElementGroup> layer = host.AddLayer("layer");
    /// Raised after each update.
    base::Event<> Stepped;
    base::Lifetime lifetime;

private:
    std::string notes_;
};

}  // namespace support
