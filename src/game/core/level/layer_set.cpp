/*
 * Places display nodes by layer. In plain mode a node simply becomes a child of its layer's node.
 * In ordered mode it gets a depth of its own, hangs under root_ and is drawn through the view's
 * spatial index; nodes wait in two lists until Commit, and later ones are inserted directly. The
 * mode is one flag shared by all sets and read at each add, so it should be settled before a
 * level's nodes are added.
 */
#include "game/core/level/layer_set.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_exceptions.hpp"
#include "engine/scene/scene_view.hpp"
#include "game/core/game_manager.hpp"

namespace game {
namespace {

// Cars, layer 5, has base depth 60,000: its ordinary nodes count up from 60,001 and its glows all
// sit at 65,000. Glows stay on top while a layer has fewer than 5,000 counted nodes.
constexpr float kDepthPerLayer = 10'000;
constexpr float kGlowDepthInLayer = 5'000;

bool orderedMode = false;

}  // namespace

// Adds light in proportion to what is beneath. Plain addition would bleach a coin or a red light to white.
const BlendState LayerSet::SharedBlendState{Blend::DestinationColor, Blend::One};

Layer::Layer(LevelLayer index, DisplayNode& parent)
    : node_(parent.Add<DisplayNode>(RectangleF::Infinite)), index_(index) {
    node_->SetName(std::string(level_format::NameOf(index)));
    node_->SetDepth(static_cast<float>(static_cast<int>(index) + 1) * kDepthPerLayer);
}

void LayerSet::EnableOrderedMode() {
    orderedMode = true;
    UseArrangements = true;
}

void LayerSet::ResetMode() {
    orderedMode = false;
    UseArrangements = false;
}

LayerSet::LayerSet(SceneView& levelView)
    : view_(levelView), root_(std::make_shared<DisplayNode>(RectangleF::Infinite)) {
    // Each counter starts at its layer's base depth, and AddWithOrder increments before use, so
    // the first node lies just above the base.
    for (std::size_t index = 0; index < counters_.size(); ++index) {
        counters_[index] =
            layers_.emplace_back(static_cast<LevelLayer>(index), view_.GetRoot()).GetBaseDepth();
    }
}

LayerSet::~LayerSet() {
    for (const Layer& layer : layers_) layer.Detach();
    view_.GetSpatialIndex().Clear();
    for (const DisplayNodePtr& node : extraNodes_) node->SetParent(nullptr);
}

Layer& LayerSet::GetLayer(LevelLayer layer) {
    return layers_.at(static_cast<std::size_t>(layer));
}

void LayerSet::AddToLayer(const DisplayNodePtr& node, LevelLayer layer) {
    GetLayer(layer).Attach(*node);
}

void LayerSet::AddWithOrder(const DisplayNodePtr& node, LevelLayer layer, bool arrangeable) {
    if (!orderedMode) return AddToLayer(node, layer);

    const float glowDepth = GetLayer(layer).GetBaseDepth() + kGlowDepthInLayer;
    // Compared by address: a blend state with equal values that is another object does not count
    // as a glow.
    const bool isGlow = node->GetBlendState() == &SharedBlendState;
    node->SetDepth(isGlow ? glowDepth : ++counters_[static_cast<std::size_t>(layer)]);
    node->SetParent(root_);

    if (!collecting_) {
        view_.GetSpatialIndex().Insert(node);
    } else {
        (arrangeable && UseArrangements ? pendingArrangeable_ : pendingOthers_).push_back(node);
    }
}

void LayerSet::AddGroup(const DisplayNodePtr& group, LevelLayer layer) {
    if (!orderedMode) return AddToLayer(group, layer);

    // Detaching a child shortens the list, so the front is taken until none is left. The copied
    // pointer keeps the child alive meanwhile, and its world pose is read before detaching because
    // it depends on the parent.
    while (!group->GetChildren().empty()) {
        const DisplayNodePtr child = group->GetChildren().front();
        const Vector2 position = child->GetWorldPosition();
        const float rotation = child->GetWorldRotation();
        child->SetParent(nullptr);
        child->SetPosition(position);
        child->SetRotation(rotation);
        AddWithOrder(child, layer, false);
    }
}

void LayerSet::Commit() {
    // Only the first call does anything. Later nodes no longer wait in the lists.
    if (!std::exchange(collecting_, false)) return;
    // An arrangement that fits has already put these nodes into the index, so the list is emptied
    // to keep the loop from inserting them again. Otherwise they are inserted one by one.
    if (UseArrangements && ApplyArrangement(pendingArrangeable_)) pendingArrangeable_.clear();
    for (auto* pending : {&pendingArrangeable_, &pendingOthers_}) {
        for (const DisplayNodePtr& node : std::exchange(*pending, {})) view_.GetSpatialIndex().Insert(node);
    }
}

// An arrangement is a ready-made index. It only saves time, so one that does not fit is passed over.
bool LayerSet::ApplyArrangement(const std::vector<DisplayNodePtr>& nodes) {
    if (!GameManager::Instance || GameManager::Instance->GetLevelPath().empty()) return false;
    const std::filesystem::path level = GameManager::Instance->GetLevelPath();
    // For "levels/12.json" this is "levels/arrangements/12.json".
    const std::string path = level.parent_path() / level_format::kArrangementFolder / level.filename();
    const std::optional<std::string> text = GameManager::Instance->ReadContentFile(path);
    if (!text) return false;

    // The reason given when the text parses but the index turns it down. A parse error or a
    // geometry exception supplies its own.
    std::string problem = "it is for another number of nodes";
    try {
        const std::optional<Json> arrangement = ParseJson(*text, &problem);
        if (arrangement && view_.GetSpatialIndex().FromJson(*arrangement, nodes)) return true;
    } catch (const InvalidGeometryException& error) {
        problem = error.what();
    }
    DebugFail("Cannot use " + path + ": " + problem);
    return false;
}

}  // namespace game
