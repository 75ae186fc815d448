/*
 * Uses the game's interface as a player would, naming things by what they are called or what they
 * say. Elements are looked up by path, waited for until they can be used, and then reached by
 * finger, mouse wheel or controller through the Driver. StartToMenu brings a fresh game to its
 * menu, and Drive hands a running level to the Autopilot. An action that cannot be done throws
 * std::runtime_error, while CanUse and IsInView only look at the present frame.
 */
#include "playtest/driver/player.hpp"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/format_text.hpp"
#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/game_pad.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/level_scene_base.hpp"
#include "game/level/menu/menu_scene.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "host/views/modal_query.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/ui_query.hpp"

namespace playtest {
namespace {

// These limits turn a search that gets nowhere into an error: the first counts wheel turns, the
// second steps of the focus.
constexpr int kMostWheelTurns = 600;
constexpr int kMostFocusSteps = 400;
/// Things that slide or pop into place have arrived once they stand still for so many frames.
constexpr int kStillFrames = 3;

Vector2 CentreOf(const UiElement& element) {
    return element.ToGlobal(element.GetSize() / 2);
}

// Gives the nearest list around the element, or null when it is in none. The search starts at the
// parent, so a list is not taken for its own container.
const ScrollList* FindList(const UiElement& element) {
    for (const UiElement* parent = element.GetParent(); parent; parent = parent->GetParent()) {
        if (const auto* list = dynamic_cast<const ScrollList*>(parent)) return list;
    }
    return nullptr;
}

/// "Card > Buy" is the Buy inside the card, and "Card > *" its button, whatever that says.
UiElementPtr FindTarget(std::string_view path) {
    constexpr std::string_view kInside = " > ";
    // Only the first separator splits the path; without one, the whole of it names the outer
    // element.
    const std::size_t split = path.find(kInside);
    UiElementPtr outer = FindOnTop(path.substr(0, split));
    if (!outer || split == std::string_view::npos) return outer;
    const std::string_view inner = path.substr(split + kInside.size());
    const auto found = FindAll(*outer, [inner](const UiElement& each) {
        if (inner == "*") return dynamic_cast<const ClickableControl*>(&each) != nullptr;
        return each.GetName() == inner || each.GetDisplayedText() == inner;
    });
    return found.empty() ? nullptr : found.front();
}

bool IsCovered() {
    return !host::ReadTopModal().empty();
}

UiElement* GetFocused() {
    return EngineServices::UiHost->GetFocusManager().GetFocused();
}

// A path may name the label inside a button or the card around it, so focus on an ancestor or a
// descendant counts as well.
bool HasFocus(UiElement& target) {
    UiElement* focused = GetFocused();
    return focused &&
           (focused == &target || focused->ContainsDescendant(target) || target.ContainsDescendant(focused));
}

}  // namespace

// Ready means found, not covered by a modal view, with input enabled and at rest. An element that
// stands still from the start usually passes on the fourth check: the first only records its
// centre, and the next three raise the count to 3.
UiElementPtr Player::WaitFor(std::string_view nameOrText) {
    Vector2 lastCentre{};
    int still = 0;
    const bool arrived = driver_.AdvanceUntil([&] {
        const UiElementPtr element = FindTarget(nameOrText);
        if (!element || IsCovered() || !EngineServices::InputManager->IsEnabled()) return false;
        const Vector2 centre = CentreOf(*element);
        // exchange stores the new centre and returns the previous one, so each check compares with
        // the one before it.
        still = std::exchange(lastCentre, centre) == centre ? still + 1 : 0;
        return still >= kStillFrames;
    });
    if (!arrived) throw std::runtime_error(FormatText("there is no \"{0}\" to use", nameOrText));
    // The wait kept only the centre. No frame has passed since its last check, so this finds what
    // that check found.
    return FindTarget(nameOrText);
}

bool Player::CanUse(std::string_view nameOrText) {
    // One of the host's modal views hides the whole game.
    return IsCovered() ? host::FindOnTopModal(nameOrText).has_value() : FindTarget(nameOrText) != nullptr;
}

// Judged by the centre alone: an element half cut off by its list is in view as long as its middle
// is. One outside any list always counts.
bool Player::IsInView(std::string_view nameOrText) {
    if (IsCovered()) return false;
    const UiElementPtr element = FindTarget(nameOrText);
    if (!element) return false;
    const ScrollList* list = FindList(*element);
    return !list || list->HitTest(CentreOf(*element));
}

void Player::Tap(std::string_view nameOrText) {
    // Waits for the target in either place first, since the host's modal views are tapped through
    // the Driver. If this wait runs out, WaitFor below tries once more and then throws.
    if (driver_.AdvanceUntil([nameOrText] { return CanUse(nameOrText); }) && IsCovered())
        return driver_.Tap(nameOrText);
    const UiElementPtr element = WaitFor(nameOrText);
    ScrollTo(*element);
    driver_.Tap(*element);
}

void Player::ScrollTo(const UiElement& element) {
    if (!TryScrollTo(element)) throw std::runtime_error("the list does not scroll to it");
}

// An element that was in no list to begin with needs no scrolling, which is a success; one that
// drops out of its list on the way is a failure. Frames pass in here, so the caller has to keep
// the element alive.
bool Player::TryScrollTo(const UiElement& element) {
    // The list is found again after each frame, which may have rebuilt it or taken the element out of it.
    const bool listed = FindList(element) != nullptr;
    for (int turn = 0;; ++turn) {
        const ScrollList* list = FindList(element);
        if (!list) return !listed;
        if (list->HitTest(CentreOf(element))) return true;
        // Tested after the hit test, so that the effect of the last turn still counts.
        if (turn == kMostWheelTurns) return false;
        const Vector2 offset = CentreOf(element) - CentreOf(*list);
        const float ahead = list->GetOrientation() == Orientation::Vertical ? offset.y : offset.x;
        // An element below or to the right of the list's middle needs a negative turn: centres at
        // 900 and 400 give an offset of 500 and so -1.
        driver_.GetInput().SendWheel(ahead > 0 ? -1.0f : 1.0f);
        driver_.Advance();
    }
}

// Both ends are waited for before the finger goes down. Neither is scrolled into view.
void Player::Drag(std::string_view from, std::string_view to) {
    const Vector2 start = CentreOf(*WaitFor(from));
    driver_.Drag(start, CentreOf(*WaitFor(to)));
}

void Player::ConnectController() {
    driver_.GetInput().SendGamePadConnected(true);
    driver_.Advance(kStillFrames);
}

void Player::Select(std::string_view nameOrText) {
    ConnectController();
    const UiElementPtr target = WaitFor(nameOrText);
    // If the focus is already there, no step is taken and only A is pressed.
    for (int step = 0; !HasFocus(*target); ++step) {
        if (step == kMostFocusSteps || !StepFocusTowards(*target))
            throw std::runtime_error("the focus cannot reach it");
    }
    driver_.PressButton(Buttons::A);
}

/// Into the target's row first, then along it.
bool Player::StepFocusTowards(const UiElement& target) {
    const UiElement* from = GetFocused();
    if (!from) return false;
    const Vector2 offset = CentreOf(target) - CentreOf(*from);
    Buttons first = offset.y > 0 ? Buttons::DPadDown : Buttons::DPadUp;
    Buttons second = offset.x > 0 ? Buttons::DPadRight : Buttons::DPadLeft;
    // Less than half the focused element's height apart counts as the same row. At a height of 60,
    // a target 20 lower and 200 to the right is tried with right first, then down; one 100 lower
    // with down first.
    if (std::abs(offset.y) < from->GetHeight() / 2) std::swap(first, second);
    for (const Buttons button : {first, second}) {
        driver_.PressButton(button);
        // The second button is pressed only when the first left the focus where it was.
        if (GetFocused() != from) return true;
    }
    return false;
}

void Player::StartToMenu() {
    if (!driver_.AdvanceUntil([this] { return driver_.GetSceneKey() == MenuScene::kKey; })) {
        throw std::runtime_error("the game did not reach its menu");
    }
    // On arrival the game service asks who is playing, unless it knows.
    constexpr const char* kSignIn = "Sign in";
    // The question may not come, so running out of this one second is no error.
    if (driver_.AdvanceUntil([] { return CanUse(kSignIn); }, TimeSpan::FromSeconds(1))) driver_.Tap(kSignIn);
}

void Player::Drive() {
    LevelPlayState* run = nullptr;
    const bool begun = driver_.AdvanceUntil([&run] {
        const auto* scene =
            dynamic_cast<const LevelSceneBase*>(EngineServices::SceneManager->GetCurrent().get());
        // Fetched again on each check, because the scene may change during the wait. Once the wait
        // succeeds, `run` is the running level and not null.
        run = scene ? scene->GetPlayState() : nullptr;
        return run && run->GetState() == RunState::Running && !run->IsPaused();
    });
    if (!begun) throw std::runtime_error("no level is being played");
    // The solutions number the races on from the career's last level.
    const int level =
        run->IsRace() ? ProfileRoot::Levels().GetLevelCount() + LevelRunManager::Instance->GetLevelNumber()
                      : GameManager::Instance->GetCurrentLevel();
    // With 300 career levels, race 5 is driven as level 305. The Autopilot lives until this
    // condition has been evaluated, then lets go of the controller and unplugs it. A loss and
    // running out of time both count as not won.
    if (!Autopilot(driver_, *run, level).DriveToEnd()) throw std::runtime_error("the level was not won");
}

}  // namespace playtest
