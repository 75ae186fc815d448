/*
 * Sends keys and game pad buttons through the fixture's input and checks which element has the
 * focus, where the highlight lies and which clicks or back requests result. Menu stands in for a
 * screen: it hands the focus manager a grid of buttons, and it can swallow a command. Buttons note
 * their names when clicked, so TakeNotes tells in one string what reached whom. Most tests begin
 * with Connect, because without a controller the manager leaves the arrows alone and shows no
 * highlight.
 */
#include "engine/ui/focus/focus_manager.hpp"

#include <SDL.h>

#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "framework/game/event_pump.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

/// A screen whose grid and answers the test sets.
struct Menu : UiElement, IFocusGrid, IBackHandler, ICommandHandler {
    using UiElement::UiElement;

    FocusGrid GetGrid() override { return grid; }
    // The focus starts at the first cell. The grid may be empty, but a grid with rows needs at
    // least one cell in its first row.
    UiElement* GetFocusedElement() override { return grid.empty() ? nullptr : grid[0][0].Get(); }
    bool HandleBack() override {
        Back.Raise();
        return true;
    }
    // While `swallowed` is empty the comparison is false for every command, and the manager acts
    // on it as usual.
    bool HandleCommand(ControllerCommand command, bool) override { return command == swallowed; }

    FocusGrid grid;
    std::optional<ControllerCommand> swallowed;
    Event<> Back;
};

/// A popup that asks something: Enter presses its first cell even when nothing has the focus.
struct Dialog : Menu {
    using Menu::Menu;
    bool IsDialog() const override { return true; }
};

class Focus : public support::UiFixture {
protected:
    Focus() {
        // A, B and C lie above D, a gap and F. The gap lets the searches show how they pass an
        // empty cell. Cells are 100 units apart and 80 x 40 in size.
        menu->grid = {{Cell("A", 0, 0), Cell("B", 1, 0), Cell("C", 2, 0)},
                      {Cell("D", 0, 1), nullptr, Cell("F", 2, 1)}};
        Note(menu->Back, "back");
    }

    UiElementPtr Cell(const char* name, int column, int row) {
        return AddButton(*menu, name, {column * 100, row * 100, 80, 40});
    }

    void Connect(bool connected = true) {
        GetInput().SendGamePadConnected(connected);
        // A frame has to pass before the manager's reaction can be checked.
        Step();
    }

    std::string Focused() const {
        const UiElement* element = host.GetFocusManager().GetFocused();
        return element ? element->GetName() : "none";
    }

    // Initialised before the constructor body runs, which already fills the grid.
    std::shared_ptr<Menu> menu = layer->Add<Menu>("menu");
};

TEST_F(Focus, WithoutAControllerOnlyBackWorksAndArrowsAreLeftForDriving) {
    lifetime += EngineServices::InputManager->BindKey(Keys::Right, [&](Keys, bool pressed) {
        if (pressed) Note("steer");
        return true;
    });
    for (const Keys key : {Keys::Right, Keys::Enter, Keys::Escape, Keys::Back}) HitKey(key);
    // The arrow reaches the game's own binding, Enter does nothing, and Escape and Back both go
    // back.
    EXPECT_EQ(TakeNotes(), "steer back back");
    EXPECT_FALSE(host.GetFocusManager().GetHighlight().IsVisible());

    Connect();
    for (const Keys key : {Keys::Right, Keys::Enter, Keys::Escape}) HitKey(key);
    // With a controller the manager takes the arrow before the game's binding, so "steer" is
    // missing: Right moves from A to B, and Enter clicks B.
    EXPECT_EQ(TakeNotes(), "B back");
    Connect(false);
    EXPECT_EQ(Focused(), "none");

    // A disposed manager gives all its keys back.
    host.GetFocusManager().Dispose();
    Connect();
    for (const Keys key : {Keys::Right, Keys::Enter, Keys::Escape, Keys::Back}) HitKey(key);
    EXPECT_EQ(TakeNotes(), "steer");
}

// GridOffset is {column, row}. From D to the right, the search passes the gap and finds F; without
// F it turns to the other row and finds B. From B downwards the gap leads to F on the right first,
// and to D when F is disabled.
TEST_F(Focus, TheGridIsSearchedStraightAheadAndThenToTheSides) {
    const struct {
        const char* from;
        GridOffset direction;
        const char* disabled;
        const char* to;
    } cases[] = {
        {"D", {1, 0}, "A", "F"}, {"D", {1, 0}, "F", "B"},  {"B", {0, 1}, "A", "F"},
        {"B", {0, 1}, "F", "D"}, {"F", {0, -1}, "C", "B"}, {"C", {1, 0}, "A", "none"},
    };
    for (const auto& c : cases) {
        menu->FindChild(c.disabled)->SetEnabled(false);
        const UiElement* found = FindGridNeighbour(menu->grid, menu->FindChild(c.from), c.direction);
        EXPECT_EQ(found ? found->GetName() : "none", c.to) << c.from << " without " << c.disabled;
        // The cases share one menu, so the cell has to be enabled again for the next one.
        menu->FindChild(c.disabled)->SetEnabled(true);
    }
}

TEST_F(Focus, TheControllerMovesTheHighlightClicksAndGoesBack) {
    Connect();
    HitButton(Buttons::DPadDown);
    HitButton(Buttons::DPadRight);
    menu->SetPosition(10, 20);
    Step();
    const RectangleNode& highlight = host.GetFocusManager().GetHighlight();
    EXPECT_TRUE(highlight.IsVisible());
    // The highlight is placed by its centre and follows the moved menu: F starts at (200, 100),
    // the menu adds (10, 20), and half of 80 x 40 makes (250, 140).
    EXPECT_EQ(highlight.GetPosition(), Vector2(250, 140));
    EXPECT_EQ(highlight.GetSize(), Vector2(80, 40));

    // Held for long, both buttons still act once: accepting and going back do not repeat as
    // directions do.
    HitButton(Buttons::A, 60);
    HitButton(Buttons::B, 60);
    menu->swallowed = ControllerCommand::Accept;
    HitButton(Buttons::A);
    // The last press leaves no second "F", because the menu swallowed Accept before the click.
    EXPECT_EQ(TakeNotes(), "F back");
}

TEST_F(Focus, AControllerPluggedIntoTheSystemDrivesTheFocus) {
    // A headless window never has the keyboard focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "the game would follow the real controller";
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    // Drains the queue first, so the frame that follows sees the new controller state.
    const auto pump = [&] {
        while (platform.GetEventPump().Poll()) {
        }
        Step();
    };
    pump();
    EXPECT_EQ(Focused(), "A");

    for (const auto button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A}) {
        for (const Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
            SDL_JoystickSetVirtualButton(joystick, button, state);
            // Press and release need a pump each: a release set before the press was polled would
            // overwrite it, and no click would arrive.
            pump();
        }
    }
    EXPECT_EQ(TakeNotes(), "B");

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(Focused(), "none");
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(Focus, AHeldDirectionRepeats) {
    Connect();
    HitKey(Keys::Right, 20);
    // A hold of 20 is too short to repeat, so the focus moves one cell. The holds of 40 below
    // cross two cells and stop at the end of the row.
    EXPECT_EQ(Focused(), "B");
    HitKey(Keys::Right);
    HitButton(Buttons::DPadLeft, 40);
    EXPECT_EQ(Focused(), "A");
    HitKey(Keys::Right, 40);
    EXPECT_EQ(Focused(), "C");
}

TEST_F(Focus, APopupTakesTheFocusAndBackAndHandsThemBackWhenItCloses) {
    Connect();
    {
        const auto popup = std::make_shared<Menu>("popup");
        popup->grid = {{AddButton(*popup, "ok", {0, 0, 10, 10})}};
        // Asks the host for the topmost screen because `popup` is gone by the time Escape is hit:
        // the lambda captures by reference, and the block ends first.
        lifetime += popup->Back.Subscribe([&] { host.Close(host.GetInputRoot()); });
        host.Show(popup);
    }
    EXPECT_EQ(Focused(), "ok");
    HitKey(Keys::Escape);
    EXPECT_EQ(Focused(), "A");
    // Escape closed the popup and went no further, or the menu beneath would have noted "back".
    EXPECT_EQ(TakeNotes(), "");

    host.RemoveLayer(layer);
    EXPECT_EQ(Focused(), "none");
}

TEST_F(Focus, EnterAndSpacePressADialogsDefaultWithoutAController) {
    const auto dialog = std::make_shared<Dialog>("dialog");
    // "no" comes first in the grid and so is the default that Enter and Space press.
    dialog->grid = {{AddButton(*dialog, "no", {0, 0, 10, 10}), AddButton(*dialog, "yes", {20, 0, 10, 10})}};
    host.Show(dialog);
    Step();
    for (const Keys key : {Keys::Enter, Keys::Space}) HitKey(key);
    EXPECT_EQ(TakeNotes(), "no no");
    EXPECT_FALSE(host.GetFocusManager().GetHighlight().IsVisible());

    // A disabled default is not pressed, and the key is still the dialog's.
    dialog->FindChild("no")->SetEnabled(false);
    lifetime += EngineServices::InputManager->BindKey(Keys::Enter, [&](Keys, bool pressed) {
        if (pressed) Note("beneath");
        return true;
    });
    HitKey(Keys::Enter);
    EXPECT_EQ(TakeNotes(), "");
    dialog->FindChild("no")->SetEnabled(true);

    // With a controller the focus decides, as before.
    Connect();
    HitButton(Buttons::DPadRight);
    HitButton(Buttons::A);
    HitKey(Keys::Space);
    // The focus has moved to "yes", so Space follows it and no longer presses the default.
    EXPECT_EQ(TakeNotes(), "yes yes");

    // A screen that is no dialog leaves the keys alone.
    Connect(false);
    host.Close(dialog);
    Step();
    HitKey(Keys::Enter);
    EXPECT_EQ(TakeNotes(), "beneath");
}

TEST_F(Focus, AListKeepsTheArrowsUntilItsEnd) {
    const auto list = menu->Add<ScrollList>();
    list->SetViewportSize(0, 100);
    for (const char* name : {"first", "second", "third"}) {
        const UiElementPtr row = AddBox(*menu, name, {0, 0, 100, 60});
        AddButton(*row, std::string(name) + "!", {0, 0, 50, 50});
        list->AddItem(row);
    }
    // The list is a single cell of the grid, so the manager has to let it use up the arrows before
    // moving on.
    menu->grid = {{menu->FindChild("A")}, {list}};
    Connect();

    // One press enters the list at "first", two more reach "third", and the spare one finds
    // nothing below.
    for (int i = 0; i < 4; ++i) HitButton(Buttons::DPadDown);
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "third!");
    // Three rows of 60 make 180, and the window shows 100, which leaves 80 to scroll.
    EXPECT_EQ(list->GetScrollPosition(), -80);
    // Two presses climb back to "first", and the third leaves the list for A.
    for (int i = 0; i < 3; ++i) HitButton(Buttons::DPadUp);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(Focus, SurvivesTheDestructionOfWhatItPointsAt) {
    Connect();
    HitButton(Buttons::DPadRight);
    menu->FindChild("B")->SetParent(nullptr);
    // A detached element lasts until its frame ends, so the focus needs time to fall back to the
    // first cell.
    Step(2);
    EXPECT_EQ(Focused(), "A");

    // Empties the fixture's own pointer as well, which would otherwise keep the menu alive.
    std::exchange(menu, nullptr)->SetParent(nullptr);
    Step(2);
    HitButton(Buttons::DPadRight);
    HitButton(Buttons::A);
    EXPECT_FALSE(host.GetFocusManager().GetHighlight().IsVisible());
    EXPECT_EQ(TakeNotes(), "");
}

}  // namespace
}  // namespace engine
