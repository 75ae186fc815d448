#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/strings.hpp"
#include "publisher/bubblegui/scene/scene_node.hpp"

namespace bubblegui {

/// The one scene of a GUI: every node drawn over the game, in drawing order (the first is drawn beneath all
/// others). Every change asked for during a frame waits for the start of the next one, so nodes may ask for
/// new nodes or their own removal from inside their updates, drawing and message handlers. Class names are a
/// node class's `kClassName`; "of type T" includes T's subclasses.
class Scenegraph {
public:
    /// Makes a node from its initialisation data; null when the data makes none.
    using NodeFactory = std::function<std::shared_ptr<SceneNode>(const Json& data)>;

    Scenegraph() = default;
    Scenegraph(const Scenegraph&) = delete;
    Scenegraph& operator=(const Scenegraph&) = delete;
    ~Scenegraph() { Shutdown(); }

    void RegisterNodeClass(const std::string& className, NodeFactory factory);

    // Deferred changes.
    /// Top: above everything; otherwise beneath everything. An unknown class makes nothing.
    void CreateNodeOfClass(std::string className, bool onTopLayer, Json data);
    void AddNode(std::shared_ptr<SceneNode> node);
    void RemoveNode(std::shared_ptr<SceneNode> node);
    /// A node may ask for its own removal with itself; nothing happens once it has left the scene.
    void RemoveNode(const SceneNode* node);
    template <typename T>
    void RemoveAllNodesOfType() {
        for (const auto& node : nodes_) {
            if (dynamic_cast<const T*>(node.get())) removeNodes_.push_back(node);
        }
    }
    /// Given once, at the start of the next frame, to the nodes of that type then in the scene.
    template <typename T>
    void SendMessageToNodesOfType(Json message) {
        messages_.push_back({[](const SceneNode& node) { return dynamic_cast<const T*>(&node) != nullptr; },
                             std::move(message)});
    }

    // Immediate clearing; each shuts down what it drops.
    void RemoveAllNodes();
    void RemoveAllNodesToBeCreated() { createNodes_.clear(); }
    void RemoveAllNodesToBeAdded();
    void RemoveAllNodesToBeRemoved();
    /// All four, in that order.
    void Shutdown();

    // Counts.
    int NumberOfNodesInScene() const { return static_cast<int>(nodes_.size()); }
    template <typename T>
    int NumberOfNodesInSceneOfType() const {
        return CountOfType<T>(nodes_);
    }
    int NumberOfNodesToBeCreated() const { return static_cast<int>(createNodes_.size()); }
    /// Requests that name exactly that class, not a subclass.
    int NumberOfNodesToBeCreatedOfType(std::string_view className) const;
    template <typename T>
    int NumberOfNodesToBeCreatedOfType() const {
        return NumberOfNodesToBeCreatedOfType(T::kClassName);
    }
    int NumberOfNodesToBeAddedToScene() const { return static_cast<int>(addNodes_.size()); }
    template <typename T>
    int NumberOfNodesToBeAddedToSceneOfType() const {
        return CountOfType<T>(addNodes_);
    }
    int NumberOfNodesToBeRemovedFromScene() const { return static_cast<int>(removeNodes_.size()); }
    const std::vector<std::shared_ptr<SceneNode>>& GetNodes() const { return nodes_; }

    // A frame.
    /// Delivers the messages, applies the changes, then updates every node in order.
    void UpdateWithTimestep(double timestep, double nominalTimestepFactor);
    void DrawWithProjection(const float* projection, bool projectionMatrixChanged);

    /// The first node, lowest first, under a view point (y downwards); null for none.
    std::shared_ptr<SceneNode> PointCollision(Point2f viewPoint) const;
    /// The first other node with collisions on that touches the node's circle; null for none.
    std::shared_ptr<SceneNode> NodeCollision(const SceneNode& node) const;

private:
    struct CreateRequest {
        std::string className;
        bool top = false;
        Json data;
    };
    struct Message {
        std::function<bool(const SceneNode&)> accepts;
        Json message;
    };

    template <typename T>
    static int CountOfType(const std::vector<std::shared_ptr<SceneNode>>& list) {
        int count = 0;
        for (const auto& node : list) count += dynamic_cast<const T*>(node.get()) ? 1 : 0;
        return count;
    }

    void ProcessMessageQueue();
    void UpdateGraphState();

    StringMap<NodeFactory> factories_;
    std::vector<std::shared_ptr<SceneNode>> nodes_;
    std::vector<CreateRequest> createNodes_;
    std::vector<std::shared_ptr<SceneNode>> addNodes_;
    std::vector<std::shared_ptr<SceneNode>> removeNodes_;
    std::vector<Message> messages_;
};

}  // namespace bubblegui
