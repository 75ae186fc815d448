#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/prelude.hpp"
#include "engine/scene/anchor.hpp"
#include "engine/ui/element_ref.hpp"
#include "framework/math/color.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

class AnimationHandle;
class DisplayNode;
class RectangleNode;
struct GestureHit;

using UiElementPtr = std::shared_ptr<UiElement>;

/// A rectangle in its parent's coordinates: the base of every control, screen and popup.
///
/// Elements live in `std::shared_ptr`s and a parent owns its children. A constructor may add children,
/// attach nodes and start tweens, but cannot give its own element a parent. A detached element is kept
/// until the end of the frame, so a handler may remove the very element it is running for.
///
/// The position is the top-left corner, but the display node sits at the centre: attached nodes are placed
/// from there, and scale and rotation turn about it. Hit tests ignore both scale and rotation.
class UiElement : public std::enable_shared_from_this<UiElement> {
public:
    explicit UiElement(std::string name = {});
    virtual ~UiElement();
    UiElement(const UiElement&) = delete;
    UiElement& operator=(const UiElement&) = delete;

    /// Raised by Show and Hide only, never by SetVisible or by a popup opening above.
    Event<UiElement&> Shown;
    Event<UiElement&> Hidden;
    /// A pointer on its way down from the root. Ancestors also see pointers that a descendant captured.
    Event<UiElement&, PointerRecord&> PointerPreview;
    /// A pointer on its way back up, or one that this element captured.
    Event<UiElement&, PointerRecord&> Pointer;
    Event<UiElement&, GestureHit&> GesturePreview;
    Event<UiElement&, GestureHit&> Gesture;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Free for the owner's use. Layouts store a `std::string` here.
    const std::any& GetTag() const { return tag_; }
    void SetTag(std::any tag) { tag_ = std::move(tag); }
    /// The tag, if it is a T.
    template <class T>
    std::optional<T> GetTag() const {
        const T* value = std::any_cast<T>(&tag_);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    /// The text that this element itself shows to the player, if any.
    virtual std::string GetDisplayedText() const { return {}; }
    std::string GetTypeName() const;
    std::string ToString() const;

    // The tree. Later children are drawn above earlier ones.

    /// Makes a T, adds it as the last child and returns it.
    template <class T = UiElement, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        return AddChild(std::make_shared<T>(std::forward<Args>(args)...));
    }
    /// Takes the child from its present parent, if it has one, and returns it.
    template <class T>
    std::shared_ptr<T> AddChild(std::shared_ptr<T> child) {
        child->UiElement::SetParent(this);
        return child;
    }
    /// Null detaches.
    void SetParent(ElementRef parent);
    void RemoveAllChildren();
    UiElement* GetParent() const { return parent_; }
    UiElement& GetRoot();
    /// Copy the list before calling anything that may add, remove or reorder children.
    const std::vector<UiElementPtr>& GetChildren() const { return children_; }
    bool HasChild(ElementRef element) const;
    bool ContainsDescendant(ElementRef element) const;
    /// Searches the whole subtree, direct children first.
    UiElementPtr FindChild(std::string_view name) const;
    UiElementPtr FindDirectChild(std::string_view name) const;
    /// FindChild for a child that ought to be there: logs when it is missing or of another class.
    template <class T = UiElement>
    std::shared_ptr<T> GetChild(std::string_view name) const {
        auto child = std::dynamic_pointer_cast<T>(FindChild(name));
        if (!child) ReportMissingChild(typeid(T), name);
        return child;
    }
    /// The front-most direct child at a global point.
    UiElement* GetChildAt(float x, float y) const;
    UiElement* GetVisibleChildAt(float x, float y) const;
    void BringToFront();
    void SendToBack();
    /// A deep copy without handlers, scale or rotation. T only saves the caller a cast.
    template <class T = UiElement>
    std::shared_ptr<T> Clone() const {
        return std::dynamic_pointer_cast<T>(CloneTree());
    }

    // Drawing.

    DisplayNode& GetNode() const { return *node_; }
    void AttachNode(const std::shared_ptr<DisplayNode>& node);
    /// Children take the depths from 1 up, so a depth below 1 keeps the node under them.
    void AttachNode(const std::shared_ptr<DisplayNode>& node, float depth);
    /// Makes a display node, attaches it at the element's centre and returns it.
    template <class T, class... Args>
    std::shared_ptr<T> AddNode(Args&&... args) {
        auto node = std::make_shared<T>(std::forward<Args>(args)...);
        AttachNode(node);
        return node;
    }
    /// A white frame of the element's present size.
    std::shared_ptr<RectangleNode> AddOutline(int lineWidth);

    /// Starts a tween on this element. It runs until it is done, stopped or the element is destroyed,
    /// whether or not the caller keeps it.
    void Animate(const std::shared_ptr<AnimationHandle>& tween);
    /// Makes a tween, starts it and returns it: `Animate<FadeTween>(duration, 0.0f)`.
    template <class Tween, class... Args>
    std::shared_ptr<Tween> Animate(Args&&... args) {
        auto tween = std::make_shared<Tween>(std::forward<Args>(args)...);
        Animate(tween);
        return tween;
    }

    // Position and size, in the parent's coordinates.

    float GetX() const { return position_.x; }
    float GetY() const { return position_.y; }
    float GetWidth() const { return size_.x; }
    float GetHeight() const { return size_.y; }
    float GetRight() const { return position_.x + size_.x; }
    float GetBottom() const { return position_.y + size_.y; }
    float GetCentreX() const { return position_.x + size_.x / 2; }
    float GetCentreY() const { return position_.y + size_.y / 2; }
    Vector2 GetPosition() const { return position_; }
    Vector2 GetSize() const { return size_; }
    Vector2 GetCentre() const { return {GetCentreX(), GetCentreY()}; }

    void SetPosition(float x, float y);
    void SetPosition(Vector2 position) { SetPosition(position.x, position.y); }
    /// Puts the named edge or the centre at the point. It does not stay there when the size changes.
    void SetPositionAnchored(float x, float y, Anchor horizontal, Anchor vertical);
    void SetPositionAnchored(Vector2 point, Anchor horizontal, Anchor vertical);
    void SetCentre(float x, float y) { SetPositionAnchored(x, y, Anchor::Centre, Anchor::Centre); }
    void SetCentre(Vector2 centre) { SetCentre(centre.x, centre.y); }
    void SetX(float x) { SetPosition(x, position_.y); }
    void SetY(float y) { SetPosition(position_.x, y); }
    void SetXAnchored(float x, Anchor anchor) { SetPositionAnchored(x, position_.y, anchor, Anchor::Near); }
    void SetYAnchored(float y, Anchor anchor) { SetPositionAnchored(position_.x, y, Anchor::Near, anchor); }
    void SetRight(float right) { SetXAnchored(right, Anchor::Far); }
    void SetBottom(float bottom) { SetYAnchored(bottom, Anchor::Far); }
    void CentreInParent();

    void SetSize(float width, float height);
    void SetSize(Vector2 size) { SetSize(size.x, size.y); }
    void SetWidth(float width) { SetSize(width, size_.y); }
    void SetHeight(float height) { SetSize(size_.x, height); }

    Vector2 ToLocal(float x, float y) const;
    Vector2 ToLocal(Vector2 global) const { return ToLocal(global.x, global.y); }
    Vector2 ToGlobal(float x, float y) const;
    Vector2 ToGlobal(Vector2 local) const { return ToGlobal(local.x, local.y); }
    /// Takes a global point. The right and bottom edges are outside.
    bool HitTest(float x, float y) const;
    bool HitTest(Vector2 global) const { return HitTest(global.x, global.y); }

    // Appearance and state.

    virtual float GetScale() const;
    virtual void SetScale(float scale);
    float GetRotationDegrees() const;
    void SetRotationDegrees(float degrees);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float GetOpacity() const { return opacity_; }
    void SetOpacity(float opacity);
    /// The own opacity times that of every ancestor.
    float GetEffectiveOpacity() const;
    /// False also when an ancestor is hidden.
    bool IsVisible() const;
    bool IsSelfVisible() const { return visible_; }
    void SetVisible(bool visible);
    /// False also when an ancestor is disabled.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    /// Makes the element visible, brings it to the front, raises Shown and refreshes the focus.
    virtual void Show();
    /// Sends the element to the back, hides it, raises Hidden and refreshes the focus.
    virtual void Hide();

    // Input, called by the UI host.

    /// A direct child of a layer takes one finger at a time unless this is set.
    bool AllowsMultiplePointers() const { return allowsMultiplePointers_; }
    void SetAllowsMultiplePointers(bool allow) { allowsMultiplePointers_ = allow; }
    virtual void OnPointerPreview(PointerRecord& record);
    virtual void OnPointer(PointerRecord& record);
    virtual void OnGesturePreview(GestureHit& hit);
    virtual void OnGesture(GestureHit& hit);
    /// Ends this element's capture of the pointer, telling Pointer's handlers of a release. For a button,
    /// `inside` says whether that counts as a click.
    virtual void CancelPointer(PointerRecord& record, bool inside);

    // Draw order, assigned by the UI host every frame along the branches that changed.

    void InvalidateDepth();
    /// How many depth steps the visible subtree below this element takes.
    float GetDepthSpan();
    void SetDepth(float depth);

    /// Expires when the element is destroyed; valid in constructors too.
    std::weak_ptr<void> GetLifeToken() const { return life_; }
    /// Hold the result across a call that may drop the last owner of this element.
    UiElementPtr KeepAlive() { return weak_from_this().lock(); }

protected:
    virtual void OnSizeChanged() {}
    virtual void OnVisibilityChanged() {}
    virtual void OnEnabledChanged() {}
    /// Overrides call the base, which tells the children, and then apply GetEffectiveOpacity.
    virtual void OnOpacityChanged();
    virtual void OnColorChanged() {}

    /// A class that can be cloned overrides both: a blank object of its kind, then its own settings.
    virtual UiElementPtr CreateInstance() const;
    virtual void CopyTo(UiElement& target) const;

    virtual float ComputeDepthSpan();
    /// Gives the visible children the depths above `depth` and returns the highest one used.
    float AssignChildDepths(float depth);
    /// Whether the children's depths are out of date; they count as up to date afterwards.
    bool TakeChildDepthsDirty() { return std::exchange(childDepthsDirty_, false); }

    /// Subscriptions and timers that end with the element. The engine's controls keep nothing in it, so a
    /// subclass may clear it.
    Lifetime lifetime_;

private:
    UiElementPtr CloneTree() const;
    void ReportMissingChild(const std::type_info& type, std::string_view name) const;
    void LeaveParent();
    void SyncNode();
    void PropagateVisibility();
    void PropagateEnabled();
    template <class Action>
    void ForEachChild(Action action);

    std::vector<UiElementPtr> children_;
    UiElement* parent_ = nullptr;
    std::shared_ptr<DisplayNode> node_;
    std::shared_ptr<void> life_;
    std::string name_;
    std::any tag_;
    Vector2 position_{};
    Vector2 size_{};
    Color color_ = Color::White;
    float opacity_ = 1;
    float depthSpan_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    /// Set by CopyTo, which stores the values without their hooks, until the copy gets a parent.
    bool copiedStateUnapplied_ = false;
    bool depthSpanDirty_ = true;
    bool childDepthsDirty_ = true;
    bool allowsMultiplePointers_ = false;
};

}  // namespace engine
