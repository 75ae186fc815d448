#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/time_span.hpp"
#include "engine/input/gesture_record.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/prelude.hpp"
#include "engine/ui/element_group.hpp"
#include "framework/game/drawable_game_component.hpp"

namespace engine {

class FocusManager;
class GestureRouter;
class Logger;
class PointerRouter;
class SceneView;

/// The root of the user interface: a stack of layers of which only the top one takes input, the popups
/// open on them, and the view that draws it all.
class UiHost : public DrawableGameComponent {
public:
    explicit UiHost(Game& game);
    ~UiHost() override;

    void Initialize() override;
    void Update(const GameTime& gameTime) override;
    void Draw(const GameTime& gameTime) override;
    void Dispose() override;

    /// Adds an empty layer without showing it. A name that is taken throws DuplicateKeyException.
    std::shared_ptr<ElementGroup> AddLayer(std::string name);
    /// Adds the group as the top layer and shows it.
    std::shared_ptr<ElementGroup> AddLayer(std::shared_ptr<ElementGroup> group);
    /// The layer keeps its open popups; they come back when it is added again.
    bool RemoveLayer(ElementRef group);
    bool RemoveLayer(std::string_view name);
    void BringLayerToFront(std::shared_ptr<ElementGroup> group);
    void BringLayerToFront(std::string_view name);
    std::shared_ptr<ElementGroup> FindLayer(std::string_view name) const;
    ElementGroup* GetTopLayer() const;
    std::string GetTopLayerName() const;
    const std::vector<std::shared_ptr<ElementGroup>>& GetLayers() const { return layers_; }
    /// Where input starts: the top layer's top popup, else the layer itself. Null without a layer.
    UiElement* GetInputRoot() const;

    /// Opens the element as a popup on the top layer, which then owns it. While it is the top popup it gets
    /// all input, and touches outside its rectangle are ignored.
    bool Show(ElementRef element, bool topMost = false);
    /// Hides and detaches a popup. Only the top of a stack can be closed.
    void Close(ElementRef element);

    /// Positions are in virtual screen coordinates.
    void DispatchTouch(int pointerId, PointerKind kind, Vector2 position);
    void DispatchGesture(GestureKind kind, Vector2 position, Vector2 position2, Vector2 delta,
                         Vector2 delta2);
    /// Ends the capture of every pointer but the one being routed.
    void CancelOtherPointers();
    bool IsPointerDown(int pointerId) const;
    /// Sends every gesture to this element alone.
    void SetGestureTarget(ElementRef element);
    void ClearGestureTarget();
    /// The top layer's direct child at a point, visible or not.
    UiElement* GetElementAt(float x, float y) const;

    /// Call when the virtual screen has moved within the window.
    void OnOffsetChanged(Vector2 offset);
    Vector2 GetOffset() const { return offset_; }

    /// Makes the control that a layout file names, in any letter case; null for an unknown name.
    static UiElementPtr CreateControl(std::string_view typeName);

    FocusManager& GetFocusManager() const { return *focusManager_; }
    /// Null until the host is initialised.
    SceneView* GetSceneView() const { return sceneView_.get(); }
    DisplayNode& GetRootNode() const { return *rootNode_; }
    /// The total game time of the current frame.
    TimeSpan GetTotalTime() const { return totalTime_; }

private:
    void AppendLayer(const std::shared_ptr<ElementGroup>& group);
    void AssignDepths();

    Logger& log_;
    std::shared_ptr<DisplayNode> rootNode_;
    std::unique_ptr<SceneView> sceneView_;
    std::vector<std::shared_ptr<ElementGroup>> layers_;
    std::unique_ptr<PointerRouter> pointers_;
    std::unique_ptr<GestureRouter> gestures_;
    std::unique_ptr<FocusManager> focusManager_;
    Vector2 offset_{};
    TimeSpan totalTime_;
};

}  // namespace engine
