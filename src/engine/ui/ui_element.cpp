/*
 * Keeps a tree of elements and a matching tree of display nodes in step. Each element stores only
 * its own position, opacity and flags; the effective values are worked out by climbing the
 * parents, and changes travel down through hooks. Changes to the tree or to visibility mark draw
 * depths dirty up to the root, and SetDepth later renumbers only the dirty branches. Parents own
 * children while children point back with a raw pointer, so code that detaches an element must
 * hold a reference to it first.
 */
#include "engine/ui/ui_element.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "base/frame_disposal.hpp"
#include "engine/animation/animation_handle.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/type_name.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/gesture_hit.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

/// An element without a size only groups others, which must not be culled along with its one point.
RectangleF GetNodeRectangle(Vector2 size) {
    // The rectangle is centred on the node's origin: a size of 100x40 gives one from (-50, -20) to
    // (50, 20).
    return size == Vector2::Zero ? RectangleF::Infinite : RectangleF(-size / 2, size);
}

}  // namespace

// life_ owns nothing, as its deleter is empty. It exists to hand out weak tokens while the
// constructor runs, when weak_from_this cannot work yet.
UiElement::UiElement(std::string name)
    : node_(std::make_shared<DisplayNode>(GetNodeRectangle(Vector2::Zero))),
      life_(static_cast<void*>(this), [](void*) {}),
      name_(std::move(name)) {
    node_->Attach(life_);
}

UiElement::~UiElement() {
    // Goes first, so that holders of a life token see the element as gone before the rest is taken
    // apart.
    life_.reset();
    lifetime_.Clear();
    // Children that somebody else holds live on without a parent.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        child->node_->SetParent(nullptr);
    }
    node_->SetParent(nullptr);
}

/// Hooks are written by subclasses and may change the list, hence the index and the extra reference.
template <class Action>
void UiElement::ForEachChild(Action action) {
    // The size is read afresh each round, so a child that a hook appends is visited too.
    for (std::size_t index = 0; index < children_.size(); ++index) {
        const UiElementPtr child = children_[index];
        action(*child);
    }
}

std::string UiElement::GetTypeName() const {
    return engine::GetTypeName(typeid(*this));
}

std::string UiElement::ToString() const {
    return fmt::format("{} '{}' {}x{}", GetTypeName(), name_, size_.x, size_.y);
}

// Moves the element between parents, then runs the hooks whose effective values changed. The
// checks come before the first change, so a throw leaves the tree as it was. Setting the present
// parent again does nothing and keeps the place among the siblings.
void UiElement::SetParent(ElementRef parent) {
    if (parent.Get() == parent_) return;
    // Keeps the element alive when LeaveParent drops what may be its last owner. It is null while
    // the constructor runs, since no shared_ptr owns the element yet.
    UiElementPtr self = KeepAlive();
    if (!self) throw std::logic_error(ToString() + " needs a shared owner before it can have a parent");
    if (parent.Get() == this || ContainsDescendant(parent)) {
        throw std::logic_error(ToString() + " cannot be its own ancestor");
    }

    // The effective values depend on the ancestors, so they must be read before the parent
    // changes.
    const bool wasVisible = IsVisible();
    const bool wasEnabled = IsEnabled();
    const float oldOpacity = GetEffectiveOpacity();

    LeaveParent();
    parent_ = parent.Get();
    node_->SetParent(parent_ ? parent_->node_.get() : nullptr);
    if (parent_) {
        parent_->children_.push_back(self);
        parent_->InvalidateDepth();
    } else {
        FrameDisposal::Defer(self);
    }
    // The node's place is measured from the parent's centre, so it changes with the parent even if
    // position_ does not.
    SyncNode();

    // The second test catches an element whose former parent was destroyed while hidden.
    if (IsVisible() != wasVisible || IsVisible() != node_->IsVisible()) PropagateVisibility();
    // Detaching leaves the flag set, as the exchange runs only when there is a parent.
    if (parent_ && std::exchange(copiedStateUnapplied_, false)) {
        // A copy took its colour, opacity and enabled flag without its hooks; they draw it from now on.
        OnColorChanged();
        PropagateEnabled();
        OnOpacityChanged();
        return;
    }
    if (IsEnabled() != wasEnabled) PropagateEnabled();
    if (GetEffectiveOpacity() != oldOpacity) OnOpacityChanged();
}

// Leaves parent_ as it is, since BringToFront and SendToBack go on to use it. The caller must hold
// a reference, because the erase may drop the last one.
void UiElement::LeaveParent() {
    if (!parent_) return;
    std::erase_if(parent_->children_, [this](const UiElementPtr& child) { return child.get() == this; });
    parent_->InvalidateDepth();
}

void UiElement::RemoveAllChildren() {
    // Works on a copy, because each SetParent erases from children_.
    for (const auto& child : std::vector(children_)) child->SetParent(nullptr);
}

UiElement& UiElement::GetRoot() {
    return parent_ ? parent_->GetRoot() : *this;
}

bool UiElement::HasChild(ElementRef element) const {
    return element && element->parent_ == this;
}

// Climbs from the element towards the root, so an element does not contain itself and null gives
// false. If A holds B and B holds C, asking A about C tries B first and then finds A.
bool UiElement::ContainsDescendant(ElementRef element) const {
    return element && (element->parent_ == this || ContainsDescendant(element->parent_));
}

UiElementPtr UiElement::FindDirectChild(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &UiElement::GetName);
    return found != children_.end() ? *found : nullptr;
}

// After the direct children it goes depth first: a match deep inside the first child wins over a
// grandchild under the second.
UiElementPtr UiElement::FindChild(std::string_view name) const {
    if (auto direct = FindDirectChild(name)) return direct;
    for (const auto& child : children_) {
        if (auto deeper = child->FindChild(name)) return deeper;
    }
    return nullptr;
}

void UiElement::ReportMissingChild(const std::type_info& type, std::string_view name) const {
    DebugFail(fmt::format("There is no {} '{}' in '{}'", engine::GetTypeName(type), name, name_));
}

// Starts with the last child, which is drawn on top. Hidden children count as well.
UiElement* UiElement::GetChildAt(float x, float y) const {
    for (const auto& child : std::views::reverse(children_)) {
        if (child->HitTest(x, y)) return child.get();
    }
    return nullptr;
}

UiElement* UiElement::GetVisibleChildAt(float x, float y) const {
    for (const auto& child : std::views::reverse(children_)) {
        if (child->IsVisible() && child->HitTest(x, y)) return child.get();
    }
    return nullptr;
}

void UiElement::BringToFront() {
    if (!parent_) return;
    UiElementPtr self = shared_from_this();
    // This also marks the depths dirty, so the new order reaches the nodes at the next depth
    // assignment.
    LeaveParent();
    parent_->children_.push_back(std::move(self));
}

void UiElement::SendToBack() {
    if (!parent_) return;
    UiElementPtr self = shared_from_this();
    LeaveParent();
    parent_->children_.insert(parent_->children_.begin(), std::move(self));
}

// CreateInstance must return an element without children, since the copies are added to whatever
// it already holds.
UiElementPtr UiElement::CloneTree() const {
    UiElementPtr copy = CreateInstance();
    CopyTo(*copy);
    for (const auto& child : children_) copy->AddChild(child->CloneTree());
    return copy;
}

UiElementPtr UiElement::CreateInstance() const {
    return std::make_shared<UiElement>();
}

void UiElement::CopyTo(UiElement& target) const {
    target.name_ = name_;
    target.opacity_ = opacity_;
    target.enabled_ = enabled_;
    target.visible_ = visible_;
    target.position_ = position_;
    // Follows the position, because SetSize places the node from both. If the sizes are equal it
    // returns early, and the node is placed when the copy gets a parent.
    target.SetSize(size_);
    target.color_ = color_;
    target.tag_ = tag_;
    target.copiedStateUnapplied_ = true;
}

void UiElement::AttachNode(const std::shared_ptr<DisplayNode>& node) {
    node->SetParent(node_);
    node->Attach(life_);
}

void UiElement::AttachNode(const std::shared_ptr<DisplayNode>& node, float depth) {
    node->SetDepth(depth);
    AttachNode(node);
}

std::shared_ptr<RectangleNode> UiElement::AddOutline(int lineWidth) {
    auto outline = AddNode<RectangleNode>(Color::White, lineWidth);
    outline->SetSize(size_.x, size_.y);
    return outline;
}

void UiElement::Animate(const std::shared_ptr<AnimationHandle>& tween) {
    tween->Start(this);
}

void UiElement::SetPosition(float x, float y) {
    if (position_ == Vector2(x, y)) return;
    position_ = {x, y};
    SyncNode();
}

void UiElement::SetPositionAnchored(float x, float y, Anchor horizontal, Anchor vertical) {
    SetPosition(x - AnchorOffset(horizontal, size_.x), y - AnchorOffset(vertical, size_.y));
}

void UiElement::SetPositionAnchored(Vector2 point, Anchor horizontal, Anchor vertical) {
    SetPositionAnchored(point.x, point.y, horizontal, vertical);
}

// Centres once, for the present sizes: 200x100 in a parent of 800x600 goes to (300, 250).
void UiElement::CentreInParent() {
    if (parent_) SetPosition((parent_->size_ - size_) / 2);
}

void UiElement::SetSize(float width, float height) {
    if (size_ == Vector2(width, height)) return;
    size_ = {width, height};
    // The centre moves with the size although the top-left corner stays. The children's nodes are
    // measured from this centre, so they have to be placed again too.
    SyncNode();
    node_->SetLocalRectangle(GetNodeRectangle(size_));
    for (const auto& child : children_) child->SyncNode();
    OnSizeChanged();
}

// Turns a top-left position into a centre-to-centre offset. A 100x40 element at (10, 20) has its
// centre at (60, 40); in a 300x200 parent the node goes to (-90, -60).
void UiElement::SyncNode() {
    const Vector2 parentCentre = parent_ ? parent_->size_ / 2 : Vector2();
    node_->SetPosition(GetCentre() - parentCentre);
}

Vector2 UiElement::ToLocal(float x, float y) const {
    return Vector2(x, y) - ToGlobal(0, 0);
}

Vector2 UiElement::ToGlobal(float x, float y) const {
    const Vector2 inParent = Vector2(x, y) + position_;
    return parent_ ? parent_->ToGlobal(inParent) : inParent;
}

// An element at global x 10 with a width of 100 is hit from 10 up to, but not at, 110. One without
// a size is never hit, so PointerRouter does not reach its children either.
bool UiElement::HitTest(float x, float y) const {
    const Vector2 local = ToLocal(x, y);
    return local.x >= 0 && local.x < size_.x && local.y >= 0 && local.y < size_.y;
}

float UiElement::GetScale() const {
    return node_->GetScaleX();
}

void UiElement::SetScale(float scale) {
    node_->SetUniformScale(scale);
}

float UiElement::GetRotationDegrees() const {
    return node_->GetRotationDegrees();
}

void UiElement::SetRotationDegrees(float degrees) {
    node_->SetRotationDegrees(degrees);
}

void UiElement::SetColor(Color color) {
    color_ = color;
    OnColorChanged();
}

void UiElement::SetOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    OnOpacityChanged();
    // The base hook has told the whole subtree already; the direct children and theirs hear it once more.
    ForEachChild([](UiElement& child) { child.OnOpacityChanged(); });
}

void UiElement::OnOpacityChanged() {
    ForEachChild([](UiElement& child) { child.OnOpacityChanged(); });
}

// An opacity of 0.5 inside a parent of 0.5 gives 0.25.
float UiElement::GetEffectiveOpacity() const {
    return parent_ ? opacity_ * parent_->GetEffectiveOpacity() : opacity_;
}

bool UiElement::IsVisible() const {
    return visible_ && (!parent_ || parent_->IsVisible());
}

void UiElement::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // A hidden element may as well keep its depth until something else changes.
    if (visible && parent_) parent_->InvalidateDepth();
    PropagateVisibility();
}

// The hook runs while the node still has its old state, though IsVisible already gives the new
// one. Children hidden by their own flag are told as well, so a call does not prove a change.
void UiElement::PropagateVisibility() {
    OnVisibilityChanged();
    node_->SetVisible(IsVisible());
    ForEachChild([](UiElement& child) { child.PropagateVisibility(); });
}

bool UiElement::IsEnabled() const {
    return enabled_ && (!parent_ || parent_->IsEnabled());
}

void UiElement::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    PropagateEnabled();
}

void UiElement::PropagateEnabled() {
    OnEnabledChanged();
    ForEachChild([](UiElement& child) { child.PropagateEnabled(); });
}

// Raises Shown even if the element was visible already. The handlers run after it has come to the
// front, and may drop its last owner.
void UiElement::Show() {
    const UiElementPtr self = KeepAlive();
    SetVisible(true);
    BringToFront();
    Shown.Raise(*this);
    if (EngineServices::UiHost) EngineServices::UiHost->GetFocusManager().OnElementShown(*this);
}

void UiElement::Hide() {
    const UiElementPtr self = KeepAlive();
    SendToBack();
    SetVisible(false);
    Hidden.Raise(*this);
    if (EngineServices::UiHost) EngineServices::UiHost->GetFocusManager().OnElementHidden(*this);
}

// An override that does not call the base keeps the event from PointerPreview's subscribers; the
// three hooks below work the same way.
void UiElement::OnPointerPreview(PointerRecord& record) {
    PointerPreview.Raise(*this, record);
}

void UiElement::OnPointer(PointerRecord& record) {
    Pointer.Raise(*this, record);
}

void UiElement::OnGesturePreview(GestureHit& hit) {
    GesturePreview.Raise(*this, hit);
}

void UiElement::OnGesture(GestureHit& hit) {
    Gesture.Raise(*this, hit);
}

void UiElement::CancelPointer(PointerRecord& record, bool /*inside*/) {
    if (record.capturedElement.Get() != this) return;
    // Handlers see a release whatever the pointer was doing. The real kind is put back afterwards,
    // as the dispatch in progress may still need it.
    const PointerKind kind = std::exchange(record.kind, PointerKind::Released);
    Pointer.Raise(*this, record);
    record.kind = kind;
    record.capturedElement = nullptr;
}

// Climbs to the root because each ancestor's span includes this subtree, and SetDepth descends
// only through dirty elements.
void UiElement::InvalidateDepth() {
    for (UiElement* element = this; element; element = element->parent_) {
        element->depthSpanDirty_ = true;
        element->childDepthsDirty_ = true;
    }
}

float UiElement::GetDepthSpan() {
    if (std::exchange(depthSpanDirty_, false)) depthSpan_ = ComputeDepthSpan();
    return depthSpan_;
}

// Each visible child takes one step plus its own span: two children, one of which has a single
// child, make 3. The child's own flag is tested, so the result holds inside a hidden parent too.
float UiElement::ComputeDepthSpan() {
    float span = 0;
    for (const auto& child : children_) {
        if (child->visible_) span += 1 + child->GetDepthSpan();
    }
    return span;
}

void UiElement::SetDepth(float depth) {
    node_->SetDepth(depth);
    // Child depths start again from 0 under each element, so a clean branch can be moved without
    // renumbering it.
    if (TakeChildDepthsDirty()) AssignChildDepths(0);
}

// Leaves room for each child's subtree before the next sibling. From 0, a child with a span of 2
// gets depth 1 and reserves 2 and 3; the next gets 4, which is returned if its span is 0.
float UiElement::AssignChildDepths(float depth) {
    for (const auto& child : children_) {
        if (!child->visible_) continue;
        child->SetDepth(depth + 1);
        depth += 1 + child->GetDepthSpan();
    }
    return depth;
}

}  // namespace engine
