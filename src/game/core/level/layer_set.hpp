#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/display_node.hpp"
#include "game/core/level/level_format.hpp"
#include "game/prelude.hpp"

namespace engine {
class SceneView;
}

namespace game {

/// One drawing layer: a node at the layer's depth.
class Layer {
public:
    Layer(LevelLayer index, DisplayNode& parent);

    LevelLayer GetIndex() const { return index_; }
    DisplayNode& GetNode() const { return *node_; }
    float GetBaseDepth() const { return node_->GetDepth(); }
    void Attach(DisplayNode& node) const { node.SetParent(node_); }
    void Detach() const { node_->SetParent(nullptr); }

private:
    DisplayNodePtr node_;
    LevelLayer index_;
};

/// Gives each display node of a level its place in one of the twelve layers.
///
/// In ordered mode, AddWithOrder gives nodes distinct depths and puts them into the view's spatial
/// index. The index can neither move nor remove a node: add a node that way only where it will stay,
/// and hide it when it is done with. Whatever moves goes through AddToLayer.
class LayerSet {
public:
    /// Developer tool: whether a level's arrangement file is looked for.
    static inline bool UseArrangements = false;

    static void EnableOrderedMode();
    /// Back to plain mode, for the end of the game.
    static void ResetMode();
    /// Makes glows brighten what is under them. In ordered mode they lie above the rest of their layer.
    static const BlendState SharedBlendState;

    /// The view must outlive the set.
    explicit LayerSet(SceneView& levelView);
    LayerSet(const LayerSet&) = delete;
    LayerSet& operator=(const LayerSet&) = delete;
    ~LayerSet();

    Layer& GetLayer(LevelLayer layer);

    void AddToLayer(const DisplayNodePtr& node, LevelLayer layer);
    void AddWithOrder(const DisplayNodePtr& node, LevelLayer layer, bool arrangeable);
    /// In ordered mode the group is emptied, and its children keep their place in the world.
    void AddGroup(const DisplayNodePtr& group, LevelLayer layer);

    bool IsCollecting() const { return collecting_; }
    /// Nodes that hang outside the layers and are taken off the scene with the set.
    std::vector<DisplayNodePtr>& GetExtraNodes() { return extraNodes_; }
    /// Hands the nodes collected so far to the view. Later ones go there at once.
    void Commit();

private:
    bool ApplyArrangement(const std::vector<DisplayNodePtr>& nodes);

    SceneView& view_;
    std::vector<Layer> layers_;
    DisplayNodePtr root_;
    std::array<float, level_format::kLayerNames.size()> counters_{};
    std::vector<DisplayNodePtr> pendingArrangeable_;
    std::vector<DisplayNodePtr> pendingOthers_;
    std::vector<DisplayNodePtr> extraNodes_;
    bool collecting_ = true;
};

}  // namespace game
