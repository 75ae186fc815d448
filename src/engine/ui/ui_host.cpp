/*
 * Keeps the interface's layers in a vector ordered from back to front, so its last entry is the
 * top layer, where popups are opened and gestures start. The layers' nodes hang under one root
 * node, which Initialize attaches to the scene view; layers added earlier come along with it.
 * Touches and gestures are passed on to two routers, and adding, removing or reordering layers
 * decides what the routers and the focus manager find on top. Depths are worked out anew in both
 * Update and Draw.
 */
#include "engine/ui/ui_host.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "base/frame_disposal.hpp"
#include "base/strings.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_exceptions.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/scene_view.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/controls/radio_button.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/gesture_router.hpp"
#include "engine/ui/pointer_router.hpp"

namespace engine {
namespace {

// Each instantiation is a plain function of the same type, which lets the table below hold one
// pointer per control.
template <class Control>
UiElementPtr Make() {
    return std::make_shared<Control>();
}

UiElementPtr MakeScreen() {
    UiElementPtr screen = Make<ElementGroup>();
    screen->SetSize(Vector2(ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight));
    return screen;
}

// Several names may lead to one control, as "Rectangle" and "ColorPanel" do. CreateControl takes
// the first match.
constexpr std::pair<std::string_view, UiElementPtr (*)()> kControlTypes[] = {
    {"Image", Make<ImageElement>},    {"Button", Make<ImageButton>},
    {"Element", Make<UiElement>},     {"Screen", MakeScreen},
    {"Label", Make<Label>},           {"CheckBox", Make<CheckBox>},
    {"Check", Make<CheckBox>},        {"RadioButton", Make<RadioButton>},
    {"Radio", Make<RadioButton>},     {"ColorPanel", Make<ColorPanel>},
    {"Rectangle", Make<ColorPanel>},  {"NinePatch", Make<NinePatchPanel>},
    {"TextButton", Make<TextButton>},
};

// Null gives an empty string, so messages and GetTopLayerName need no check of their own.
std::string NameOf(ElementRef element) {
    return element ? element->GetName() : std::string();
}

/// Why the element cannot be opened on the layer; null when it can.
const char* FindObstacleToShowing(ElementRef element, const ElementGroup* layer) {
    // The order matters: the element is tested for null before its parent is read. An element
    // without a parent passes at once, and a child of this very layer passes only while hidden.
    if (!layer) return "there is no layer";
    if (!element) return "there is no element";
    if (!element->GetParent()) return nullptr;
    if (element->GetParent() != layer) return "it belongs to another parent";
    return element->IsVisible() ? "it is shown already" : nullptr;
}

}  // namespace

// The pointer router is handed log_, so log_ has to stay declared before pointers_ in the class.
UiHost::UiHost(Game& game)
    : DrawableGameComponent(game),
      log_(StaticRegistry::GetLogger<TypeLogger<UiHost>>()),
      rootNode_(std::make_shared<DisplayNode>(RectangleF::Infinite)),
      pointers_(std::make_unique<PointerRouter>(*this, log_)),
      gestures_(std::make_unique<GestureRouter>()),
      focusManager_(std::make_unique<FocusManager>(*this)) {}

// Defined here because the header only forward-declares the types its unique pointers delete.
UiHost::~UiHost() = default;

void UiHost::Initialize() {
    DrawableGameComponent::Initialize();
    sceneView_ = std::make_unique<SceneView>("UI", GetGraphicsDevice());
    rootNode_->SetParent(&sceneView_->GetRoot());
    // The view is passed as a raw pointer and stays owned by the host, hence the matching
    // RemoveView in Dispose.
    EngineServices::GraphicsUtility->AddView(sceneView_.get());
    focusManager_->Initialize();
}

// std::exchange empties layers_ before the old elements die, so a destructor that asks the host
// for a layer finds none.
void UiHost::Dispose() {
    focusManager_->Dispose();
    // Now, while whatever the elements' destructors use still exists.
    std::exchange(layers_, {});
    // There is no view to remove if Initialize never ran, and the graphics utility may be gone
    // already.
    if (sceneView_ && EngineServices::GraphicsUtility) {
        EngineServices::GraphicsUtility->RemoveView(sceneView_.get());
    }
    DrawableGameComponent::Dispose();
}

void UiHost::Update(const GameTime& gameTime) {
    totalTime_ = gameTime.total;
    AssignDepths();
    focusManager_->UpdateHighlight();
}

void UiHost::Draw(const GameTime& /*gameTime*/) {
    // The game's components update after this one; what they added must not flash at a wrong depth.
    AssignDepths();
}

void UiHost::AssignDepths() {
    float depth = 0;
    for (const auto& layer : layers_) {
        // Each visible layer starts where the one behind it ended: if the first returns 3, the
        // next visible one starts at 3. A hidden layer takes up no depth.
        if (layer->IsVisible()) depth += layer->AssignDepths(depth);
    }
}

std::shared_ptr<ElementGroup> UiHost::AddLayer(std::string name) {
    auto group = std::make_shared<ElementGroup>(std::move(name));
    AppendLayer(group);
    return group;
}

// A name that is taken throws here too, before the group is shown.
std::shared_ptr<ElementGroup> UiHost::AddLayer(std::shared_ptr<ElementGroup> group) {
    if (!group) return nullptr;
    AppendLayer(group);
    group->Show();
    return group;
}

void UiHost::AppendLayer(const std::shared_ptr<ElementGroup>& group) {
    // Checked before anything changes, so a throw leaves the layers as they were. FindLayer
    // returns the first match and relies on names being unique; adding the same group twice is
    // refused as well.
    if (FindLayer(group->GetName())) throw DuplicateKeyException(group->GetName());
    layers_.push_back(group);
    group->GetNode().SetParent(rootNode_);
}

bool UiHost::RemoveLayer(ElementRef group) {
    DebugAssert(static_cast<bool>(group), "Cannot remove a layer that does not exist");
    if (!group) return false;
    group->GetNode().SetParent(nullptr);
    const auto found = std::ranges::find(layers_, group.Get(), &std::shared_ptr<ElementGroup>::get);
    if (found == layers_.end()) return false;

    // Handed over before the erase, which invalidates the iterator and drops the vector's
    // reference, while the group is still used just below.
    FrameDisposal::Defer(*found);
    layers_.erase(found);
    pointers_->CancelWithin(*group.Get());
    // Comes after the erase, when GetTopLayer no longer answers with the removed layer.
    focusManager_->Refresh();
    return true;
}

bool UiHost::RemoveLayer(std::string_view name) {
    return RemoveLayer(FindLayer(name));
}

void UiHost::BringLayerToFront(std::shared_ptr<ElementGroup> group) {
    if (!group) return DebugFail("Cannot bring a layer that does not exist to the front");
    // The parameter is taken by value, so the group survives the erase. With layers A, B, C,
    // bringing A to the front gives B, C, A; a group that was not among them is simply added at
    // the end.
    std::erase(layers_, group);
    layers_.push_back(group);
    group->GetNode().SetParent(rootNode_);
    group->Show();
}

void UiHost::BringLayerToFront(std::string_view name) {
    BringLayerToFront(FindLayer(name));
}

// Letter case counts here, unlike in CreateControl.
std::shared_ptr<ElementGroup> UiHost::FindLayer(std::string_view name) const {
    const auto found = std::ranges::find(layers_, name, &ElementGroup::GetName);
    return found != layers_.end() ? *found : nullptr;
}

ElementGroup* UiHost::GetTopLayer() const {
    return layers_.empty() ? nullptr : layers_.back().get();
}

std::string UiHost::GetTopLayerName() const {
    return NameOf(GetTopLayer());
}

UiElement* UiHost::GetInputRoot() const {
    ElementGroup* layer = GetTopLayer();
    return layer && layer->GetTop() ? layer->GetTop() : layer;
}

bool UiHost::Show(ElementRef element, bool topMost) {
    ElementGroup* layer = GetTopLayer();
    if (const char* obstacle = FindObstacleToShowing(element, layer)) {
        DebugFail(fmt::format("Cannot show '{}': {}", NameOf(element), obstacle));
        return false;
    }
    // Holds the popup until the end, even if it closes itself in a handler and loses its other
    // owners.
    const UiElementPtr popup = element->shared_from_this();
    log_.WriteLine(fmt::format("Showing '{}'", popup->GetName()));
    // Captures held by elements underneath end before the popup opens; the pointer being routed,
    // whose press may have led here, is spared.
    CancelOtherPointers();
    popup->SetEnabled(true);
    popup->SetParent(layer);
    // The popup may have been a hidden child of this layer already, with siblings in front of it.
    popup->BringToFront();
    // Pushed first, so that a popup may close itself while it is being shown.
    layer->Push(popup, topMost);
    popup->Show();
    return true;
}

void UiHost::Close(ElementRef element) {
    ElementGroup* layer = GetTopLayer();
    if (!layer || !layer->IsTop(element)) {
        const std::string reason =
            layer ? fmt::format("the top popup is '{}'", NameOf(layer->GetTop(false))) : "there is no layer";
        return DebugFail(fmt::format("Cannot close '{}': {}", NameOf(element), reason));
    }
    // Detaching may drop the last other reference, so this one keeps the popup alive to the end.
    const UiElementPtr popup = element->shared_from_this();
    log_.WriteLine(fmt::format("Closing '{}'", popup->GetName()));
    // Popped before it is hidden, so that a handler reacting to Hide can show the same popup
    // again.
    layer->Pop(popup);
    popup->Hide();
    const bool shownAgainByAHandler = layer->IsStacked(popup);
    // If such a handler has put the popup back on the stack, detaching it now would tear an open
    // popup out of its layer.
    if (!shownAgainByAHandler) popup->SetParent(nullptr);
}

void UiHost::DispatchTouch(int pointerId, PointerKind kind, Vector2 position) {
    // Cleared before the touch is routed, so handlers that run during the routing find the path
    // empty.
    if (!layers_.empty()) gestures_->ClearPath();
    pointers_->Dispatch(pointerId, kind, position);
}

void UiHost::DispatchGesture(GestureKind kind, Vector2 position, Vector2 position2, Vector2 delta,
                             Vector2 delta2) {
    // The router gets the top layer itself rather than GetInputRoot, and null when there are no
    // layers.
    gestures_->Dispatch(GetTopLayer(), {nullptr, kind, position, position2, delta, delta2});
}

void UiHost::CancelOtherPointers() {
    pointers_->CancelOthers();
}

bool UiHost::IsPointerDown(int pointerId) const {
    return pointers_->IsDown(pointerId);
}

void UiHost::SetGestureTarget(ElementRef element) {
    gestures_->SetTarget(element);
}

void UiHost::ClearGestureTarget() {
    gestures_->SetTarget(nullptr);
}

UiElement* UiHost::GetElementAt(float x, float y) const {
    // Gestures walk the visible children only; this asks for whatever lies there.
    return layers_.empty() ? nullptr : layers_.back()->GetChildAt(x, y);
}

void UiHost::OnOffsetChanged(Vector2 offset) {
    // Stored first, so that GetOffset already gives the new value while the highlight is updated.
    offset_ = offset;
    focusManager_->UpdateHighlight();
}

UiElementPtr UiHost::CreateControl(std::string_view typeName) {
    for (const auto& [name, make] : kControlTypes) {
        // Every call makes a new control: "checkbox" and "CHECK" each yield a fresh CheckBox.
        if (EqualsIgnoreCase(name, typeName)) return make();
    }
    DebugFail(fmt::format("There is no control type '{}'", typeName));
    return nullptr;
}

}  // namespace engine
