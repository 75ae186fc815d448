/*
 * Turns keys and controller commands into focus moves, clicks and Back requests. Refresh searches
 * the input root for a focus grid and enters it; FocusOrEnter then follows each layer's own choice
 * down to the element to be focused, recording the path in layers_. Arrows go from the innermost
 * layer outwards until one moves its focus, and the grid is searched last. Layers and focus are
 * weak links, because elements can be destroyed at any time, so HasLayers must prune the path
 * before it is used.
 */
#include "engine/ui/focus/focus_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

constexpr int kHighlightLineWidth = 6;
constexpr float kHighlightStartSize = 50;
constexpr float kHighlightAlpha = 0.9f;

struct Arrow {
    Keys key;
    ControllerCommand command;
    GridOffset direction;
};

constexpr Arrow kArrows[] = {
    {Keys::Left, ControllerCommand::Left, {-1, 0}},
    {Keys::Right, ControllerCommand::Right, {1, 0}},
    {Keys::Up, ControllerCommand::Up, {0, -1}},
    {Keys::Down, ControllerCommand::Down, {0, 1}},
};

bool TakesInput(const UiElement& element) {
    return element.IsVisible() && element.IsEnabled();
}

/// Asks the visible, enabled elements that play the role, children before their parent, and returns the
/// first that says yes.
template <class Role, class Question>
UiElementPtr AskTree(const UiElementPtr& element, Question ask) {
    // A hidden or disabled element shuts out its whole subtree, not just itself.
    if (!TakesInput(*element)) return nullptr;
    // Iterates over a copy, since a handler may change the child list; the copy also keeps the
    // children alive meanwhile.
    for (const auto& child : std::vector(element->GetChildren())) {
        if (!element->HasChild(child)) continue;  // removed by an earlier handler
        if (auto found = AskTree<Role>(child, ask)) return found;
    }
    auto* role = dynamic_cast<Role*>(element.get());
    return role && ask(*role) ? element : nullptr;
}

void SendBack(UiElement& root) {
    AskTree<IBackHandler>(root.shared_from_this(),
                          [](IBackHandler& handler) { return handler.HandleBack(); });
}

bool SendCommand(UiElement& root, ControllerCommand command, bool pressed) {
    const auto ask = [=](ICommandHandler& handler) { return handler.HandleCommand(command, pressed); };
    return AskTree<ICommandHandler>(root.shared_from_this(), ask) != nullptr;
}

/// The element itself when it is a button, else its first usable button.
ClickableControl* FindClickTarget(UiElement& focused) {
    // A focused button is returned even if it is disabled; the usability test applies to the
    // children below.
    if (auto* control = dynamic_cast<ClickableControl*>(&focused)) return control;
    for (const auto& child : focused.GetChildren()) {
        auto* control = dynamic_cast<ClickableControl*>(child.get());
        if (control && TakesInput(*control)) return control;
    }
    return nullptr;
}

IFocusLayer* AsLayer(ElementRef element) {
    return dynamic_cast<IFocusLayer*>(element.Get());
}

}  // namespace

// Adds the frame to the host's root node in the initialiser list, so that node must exist before
// this manager is built.
FocusManager::FocusManager(UiHost& owner)
    : owner_(owner), highlight_(owner.GetRootNode().Add<RectangleNode>(Color::White, kHighlightLineWidth)) {
    highlight_->SetSize(kHighlightStartSize, kHighlightStartSize);
    highlight_->SetAlpha(kHighlightAlpha);
    // The largest finite depth keeps the frame in front of elements with ordinary depths.
    highlight_->SetDepth(std::numeric_limits<float>::max());
    highlight_->SetVisible(false);
}

void FocusManager::Initialize() {
    InputManager& input = *EngineServices::InputManager;
    for (const Keys key : {Keys::Escape, Keys::Back}) {
        lifetime_ += input.BindKey(key, [this](Keys, bool pressed) { return OnBackKey(pressed); });
    }
    for (const Keys key : {Keys::Enter, Keys::Space}) {
        lifetime_ += input.BindKey(key, [this](Keys, bool pressed) { return OnEnter(pressed); });
    }
    for (const Arrow& arrow : kArrows) {
        lifetime_ += input.BindKeyRepeat(arrow.key, [this, arrow](Keys, bool pressed, int repeat) {
            return OnArrow(arrow.direction, pressed, repeat);
        });
    }
    lifetime_ += input.NavigationDeviceChanged.Subscribe([this](bool on) { SetNavigationEnabled(on); });
    // The event reports later changes, so a controller that is already connected has to be picked
    // up here.
    SetNavigationEnabled(input.IsNavigationDeviceConnected());
}

void FocusManager::Dispose() {
    lifetime_.Clear();
    // With navigation off, Refresh finds no grid, which empties the layers and hides the frame.
    SetNavigationEnabled(false);
}

void FocusManager::SetNavigationEnabled(bool enabled) {
    navigationEnabled_ = enabled;
    Refresh();
}

void FocusManager::Refresh() {
    UiElementPtr grid;
    if (UiElement* root = owner_.GetInputRoot(); root && navigationEnabled_) {
        grid = AskTree<IFocusGrid>(root->shared_from_this(), [](IFocusGrid&) { return true; });
    }
    if (grid && HasLayers() && layers_.back().Get() == grid.get()) return;
    ClearLayers();
    FocusOrEnter(grid.get());
}

void FocusManager::ResetToLayer() {
    if (!HasLayers()) return SetFocused(nullptr);
    FocusOrEnter(AsLayer(layers_.back())->GetFocusedElement());
}

void FocusManager::OnElementShown(UiElement& /*element*/) {
    Refresh();
}

void FocusManager::OnElementHidden(UiElement& element) {
    if (HasLayers() && layers_.back().Get() == &element) ClearLayers();
    Refresh();
}

/// Also forgets the layers that have been destroyed, along with those entered from them.
bool FocusManager::HasLayers() {
    // Cuts from the first dead layer to the end: with grid, list and inner list, losing the list
    // leaves just the grid.
    const auto dead = std::ranges::find_if(layers_, [](const WeakElement& layer) { return !AsLayer(layer); });
    layers_.erase(dead, layers_.end());
    return !layers_.empty();
}

void FocusManager::ClearLayers() {
    layers_.clear();
    SetFocused(nullptr);
}

/// Focuses the element or, when it is a focus layer, enters it and goes on with its own choice.
void FocusManager::FocusOrEnter(UiElement* element) {
    // For a grid that names a list that names a button, layers_ becomes grid, list and the button
    // gets the focus. A null choice ends the loop and clears the focus.
    while (IFocusLayer* layer = AsLayer(element)) {
        // A layer that names itself or one already entered would otherwise loop forever; it takes
        // the focus itself instead.
        if (std::ranges::find(layers_, element, &WeakElement::Get) != layers_.end()) break;
        layers_.emplace_back(element);
        element = layer->GetFocusedElement();
    }
    SetFocused(element);
}

void FocusManager::SetFocused(UiElement* element) {
    // The frame is resized just when the focus moves to a different element; refocusing the same
    // one leaves the size alone.
    if (element && element != focused_.Get()) highlight_->SetSize(element->GetWidth(), element->GetHeight());
    focused_ = element;
    PlaceHighlight();
}

void FocusManager::UpdateHighlight() {
    // The focused element may have been destroyed or taken out of its parent, so the innermost
    // living layer is asked for a replacement.
    if (!focused_ || !focused_->GetParent()) ResetToLayer();
    PlaceHighlight();
}

void FocusManager::PlaceHighlight() {
    const UiElement* element = focused_.Get();
    highlight_->SetVisible(element && element->GetParent() && element->IsVisible());
    if (element) highlight_->SetPosition(element->ToGlobal(element->GetSize() / 2));
}

bool FocusManager::HandleCommand(ControllerCommand command, bool pressed, int repeat) {
    UiElement* root = owner_.GetInputRoot();
    if (!root) return false;
    // Elements see the first press and the release, but not the repeats of a held button.
    if (repeat == 0 && SendCommand(*root, command, pressed)) return true;

    if (command == ControllerCommand::Accept) return repeat == 0 && OnEnter(pressed);
    if (command == ControllerCommand::Back) {
        if (pressed && repeat == 0) SendBack(*root);
        // Back counts as taken even on release, on repeats and when no handler wanted it.
        return true;
    }
    const auto* arrow = std::ranges::find(kArrows, command, &Arrow::command);
    return arrow != std::end(kArrows) && OnArrow(arrow->direction, pressed, repeat);
}

bool FocusManager::OnArrow(GridOffset direction, bool pressed, int repeat) {
    // Leaves the arrows to others while nothing is entered. Otherwise the release is taken as well
    // as the press.
    if (!HasLayers()) return false;
    if (pressed) Navigate(direction, repeat);
    return true;
}

void FocusManager::Navigate(GridOffset direction, int repeat) {
    const std::vector<WeakElement> layers = layers_;  // a layer's own handling may refresh the focus
    const auto moveTo = [this](UiElement* target, std::size_t layersKept) {
        if (!target) return;
        // Drops the layers inside the one that moved. The minimum matters because the layer's
        // handler may have shortened layers_, and resize would then pad it with empty links.
        layers_.resize(std::min(layersKept, layers_.size()));
        FocusOrEnter(target);
    };

    // Needs at least one layer, which OnArrow has checked; with none, the unsigned size minus one
    // would wrap. Given three layers, index 2 is asked, then 1, and the grid at 0 is left for the
    // search below.
    for (std::size_t index = layers.size() - 1; index > 0; --index) {
        IFocusLayer* layer = AsLayer(layers[index]);
        if (layer && layer->HandleNavigation(direction.column, direction.row, repeat)) {
            return moveTo(layer->GetFocusedElement(), index + 1);
        }
    }
    if (auto* grid = dynamic_cast<IFocusGrid*>(layers.front().Get())) {
        // The grid holds the layer entered from it, not the element focused deep inside, so the
        // search starts from layers[1] when there is one. Keeping one layer leaves just the grid
        // before the new target is entered.
        moveTo(FindGridNeighbour(grid->GetGrid(), layers.size() > 1 ? layers[1] : focused_, direction), 1);
    }
}

bool FocusManager::OnEnter(bool pressed) {
    if (!HasLayers()) return PressDialogDefault(pressed);
    if (pressed && focused_) {
        if (ClickableControl* target = FindClickTarget(*focused_.Get())) target->PerformClick();
    }
    return true;
}

bool FocusManager::PressDialogDefault(bool pressed) {
    UiElement* root = owner_.GetInputRoot();
    if (!root) return false;
    const UiElementPtr dialog =
        AskTree<IFocusGrid>(root->shared_from_this(), [](const IFocusGrid& grid) { return grid.IsDialog(); });
    if (!dialog) return false;
    // Takes the release too, so that both halves of the key press stay with the dialog.
    if (!pressed) return true;
    if (UiElement* start = dynamic_cast<IFocusGrid&>(*dialog).GetFocusedElement()) {
        if (ClickableControl* target = FindClickTarget(*start)) target->PerformClick();
    }
    return true;
}

bool FocusManager::OnBackKey(bool pressed) {
    UiElement* root = owner_.GetInputRoot();
    // The keys act on release, whereas the controller's Back command acts on press.
    if (pressed || !root) return false;
    SendBack(*root);
    return true;
}

}  // namespace engine
