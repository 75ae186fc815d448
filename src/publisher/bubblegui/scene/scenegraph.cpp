/*
 * Keeps the scene's nodes in drawing order and defers changes to them. Creations, additions,
 * removals and messages wait in queues until UpdateWithTimestep delivers the messages, applies the
 * changes and then updates the nodes. Loops that call into nodes run over copies or emptied
 * queues, so a node may change the scene from inside its own call.
 */
#include "publisher/bubblegui/scene/scenegraph.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace bubblegui {

// Registering a name again replaces its factory; an empty name or factory is ignored.
void Scenegraph::RegisterNodeClass(const std::string& className, NodeFactory factory) {
    if (!className.empty() && factory) factories_[className] = std::move(factory);
}

// The name is not checked here: UpdateGraphState silently drops a request whose class is unknown.
void Scenegraph::CreateNodeOfClass(std::string className, bool onTopLayer, Json data) {
    createNodes_.push_back({std::move(className), onTopLayer, std::move(data)});
}

void Scenegraph::AddNode(std::shared_ptr<SceneNode> node) {
    if (node) addNodes_.push_back(std::move(node));
}

void Scenegraph::RemoveNode(std::shared_ptr<SceneNode> node) {
    if (node) removeNodes_.push_back(std::move(node));
}

// Looks among the present and the waiting nodes for the owning pointer, so the node stays alive
// until its removal is carried out. An unknown address is ignored and never dereferenced.
void Scenegraph::RemoveNode(const SceneNode* node) {
    if (!node) return;
    for (const auto* list : {&nodes_, &addNodes_}) {
        const auto found =
            std::ranges::find_if(*list, [node](const auto& each) { return each.get() == node; });
        if (found != list->end()) {
            removeNodes_.push_back(*found);
            return;
        }
    }
}

void Scenegraph::RemoveAllNodes() {
    const auto nodes = std::exchange(nodes_, {});
    for (const auto& node : nodes) node->Shutdown();
}

void Scenegraph::RemoveAllNodesToBeAdded() {
    const auto waiting = std::exchange(addNodes_, {});
    for (const auto& node : waiting) node->Shutdown();
}

void Scenegraph::RemoveAllNodesToBeRemoved() {
    const auto leaving = std::exchange(removeNodes_, {});
    for (const auto& node : leaving) {
        // Shut down even if it is not in the scene, and once for each time it was queued, so
        // Shutdown must bear repetition.
        node->Shutdown();
        std::erase(nodes_, node);
    }
}

// Registered factories survive, so the scene can be filled again.
void Scenegraph::Shutdown() {
    RemoveAllNodes();
    RemoveAllNodesToBeCreated();
    RemoveAllNodesToBeAdded();
    RemoveAllNodesToBeRemoved();
    messages_.clear();
}

int Scenegraph::NumberOfNodesToBeCreatedOfType(std::string_view className) const {
    return static_cast<int>(std::ranges::count_if(
        createNodes_, [&](const CreateRequest& request) { return request.className == className; }));
}

void Scenegraph::ProcessMessageQueue() {
    // Messages sent while these are delivered wait for the next step, which prevents endless
    // exchanges between nodes.
    const auto messages = std::exchange(messages_, {});
    const auto nodes = nodes_;
    for (const Message& message : messages) {
        for (const auto& node : nodes) {
            if (message.accepts(*node)) node->ProcessMessage(message.message);
        }
    }
}

void Scenegraph::UpdateGraphState() {
    for (CreateRequest& request : std::exchange(createNodes_, {})) {
        if (request.className.empty()) continue;
        const auto factory = factories_.find(request.className);
        if (factory == factories_.end()) continue;
        std::shared_ptr<SceneNode> node = factory->second(request.data);
        if (!node) continue;
        if (request.top) {
            nodes_.push_back(std::move(node));
        } else {
            // Each request goes to the very front, so two lower-layer requests A and B in one step
            // end up as B, A.
            nodes_.insert(nodes_.begin(), std::move(node));
        }
    }
    for (auto& node : std::exchange(addNodes_, {})) nodes_.push_back(std::move(node));
    // Last, so a node queued for both adding and removal in the same step does not stay behind.
    RemoveAllNodesToBeRemoved();
}

void Scenegraph::UpdateWithTimestep(double timestep, double nominalTimestepFactor) {
    // Delivered before the graph changes, so a node created in this step misses these messages but
    // still gets its first update below.
    ProcessMessageQueue();
    UpdateGraphState();
    // A copy: a node may clear the scene from inside its update.
    const auto nodes = nodes_;
    for (const auto& node : nodes) node->UpdateWithTimestep(timestep, nominalTimestepFactor);
}

void Scenegraph::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    const auto nodes = nodes_;
    for (const auto& node : nodes) node->DrawWithProjection(projection, projectionMatrixChanged);
}

std::shared_ptr<SceneNode> Scenegraph::PointCollision(Point2f viewPoint) const {
    for (const auto& node : nodes_) {
        if (node->HitTestPoint(viewPoint)) return node;
    }
    return nullptr;
}

// Returns the first match in drawing order. Only the other node's collision switch is asked, not
// that of the node passed in.
std::shared_ptr<SceneNode> Scenegraph::NodeCollision(const SceneNode& node) const {
    const Point2f centre = node.GetPosition();
    const float radius = node.GetRadius();
    for (const auto& other : nodes_) {
        if (other.get() != &node && other->IsCollisionEnabled() && other->HitTestPoint(centre, radius))
            return other;
    }
    return nullptr;
}

}  // namespace bubblegui
