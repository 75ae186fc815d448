/*
 * Sets up a scene with a block font and a small atlas, and plays touches, keys and buttons into
 * it. Each input is sent first and then followed by at least one frame, in which the game can
 * react to it. Clicks and other events are noted as words in one string, which a test takes and
 * compares to check what happened and in which order.
 */
#include "support/engine/ui_fixture.hpp"

#include <utility>

#include "engine/content/texture_atlas_manager.hpp"
#include "engine/scene/scene_view.hpp"

namespace support {

using namespace engine;

namespace {

void Place(UiElement& element, Rectangle area) {
    element.SetPosition(Vector2(area.x, area.y));
    element.SetSize(Vector2(area.width, area.height));
}

}  // namespace

UiFixture::UiFixture() : EngineTest(Point{static_cast<int>(kScreenSize.x), static_cast<int>(kScreenSize.y)}) {
    WriteBlockFont(kFont);
    // The regions below start at 2 and the widest ends at 2 + 60 = 62, inside the 64 pixels. The
    // files must be written before the atlas is loaded.
    WriteContentImage("atlases/white.png", Image(64, 64, Color::White));
    WriteContent("atlases/ui.xml", R"(<atlas>
        <image name="wide.png" texture="white.png" x="2" y="2" width="60" height="20"/>
        <image name="patch.png" texture="white.png" x="2" y="2" width="30" height="30"/>
        <image name="dot.png" texture="white.png" x="2" y="2" width="10" height="10"/>
    </atlas>)");
    EngineServices::TextureAtlasManager->LoadAtlas("atlases/ui.xml");
    EngineServices::InputManager->SetScale(1);
    // With the camera on the middle of the screen, the layer fills the view.
    host.GetSceneView()->GetCamera().SetPosition(kScreenSize / 2);
    layer->SetSize(kScreenSize);
}

void UiFixture::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Frames are run singly so that Stepped is raised after each one, not once for the whole
        // count.
        game.Step();
        Stepped.Raise();
    }
}

void UiFixture::Press(Vector2 position, int finger) {
    GetInput().SendTouch(finger, TouchLocationState::Pressed, position);
    Step();
}

void UiFixture::Move(Vector2 position, int finger) {
    GetInput().SendTouch(finger, TouchLocationState::Moved, position);
    Step();
}

void UiFixture::Release(Vector2 position, int finger) {
    GetInput().SendTouch(finger, TouchLocationState::Released, position);
    Step();
}

void UiFixture::Tap(Vector2 position, int finger) {
    // Press and release each take a frame, so the game sees the finger down before it goes up.
    Press(position, finger);
    Release(position, finger);
}

void UiFixture::HitKey(Keys key, int framesHeld) {
    GetInput().SendKey(key, true);
    // The key stays down for all these frames, and its release then gets a frame of its own.
    Step(framesHeld);
    GetInput().SendKey(key, false);
    Step();
}

void UiFixture::HitButton(Buttons button, int framesHeld) {
    GetInput().SendButton(button, true);
    Step(framesHeld);
    GetInput().SendButton(button, false);
    Step();
}

UiElementPtr UiFixture::AddBox(UiElement& parent, std::string name, Rectangle area) {
    UiElementPtr box = parent.Add(std::move(name));
    Place(*box, area);
    return box;
}

std::shared_ptr<ImageButton> UiFixture::AddButton(UiElement& parent, const std::string& name,
                                                  Rectangle area) {
    auto button = parent.Add<ImageButton>(name);
    Place(*button, area);
    // A click adds the button's name to the notes.
    Note(button->Click, name);
    return button;
}

void UiFixture::Note(std::string_view word) {
    // The space goes only between words, so clicks on "a" and "b" read "a b".
    if (!notes_.empty()) notes_ += ' ';
    notes_ += word;
}

std::string UiFixture::TakeNotes() {
    // Empties the notes as well, so the next call returns only what came after this one.
    return std::exchange(notes_, {});
}

}  // namespace support
