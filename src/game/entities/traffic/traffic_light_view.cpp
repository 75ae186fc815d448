/*
 * Shows a traffic light as a stack of sprites under one root node, where each state is a choice of
 * which sprites are visible. The constructor leaves all six lamp sprites hidden, so the light has
 * no picture until the setters have run. There is no state beside visibility: the setters write
 * it, the blink timer flips it and the IsLit queries read it back. At night a glow sprite hangs
 * under the root until SetLayer gives it a place of its own in the layer.
 */
#include "game/entities/traffic/traffic_light_view.hpp"

#include "base/content_names.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/timing/scheduler.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"

namespace game {
namespace {

// Time between two toggles, so a full cycle of on and off takes 500 ms.
constexpr TimeSpan kBlinkInterval = TimeSpan::FromMilliseconds(250);

}  // namespace

// Members are initialised in the order of their declaration, and AddLamp uses root_, so root_ must
// stay declared ahead of the lamps.
TrafficLightView::TrafficLightView()
    : EntityComponent(Key),
      root_(std::make_shared<DisplayNode>()),
      green_(AddLamp("traffic_light_green"_region)),
      greenUnlit_(AddLamp("traffic_light_off"_region)),
      amber_(AddLamp("traffic_light_amber"_region)),
      amberUnlit_(AddLamp("traffic_light_off"_region)),
      red_(AddLamp("traffic_light_red"_region)),
      redUnlit_(AddLamp("traffic_light_off"_region)) {
    root_->SetLocalRectangle(greenUnlit_->GetLocalRectangle());
    if (LevelNodes::IsNight()) {
        nightGlow_ = LevelNodes::CreateGlow("traffic_light_glow"_region);
        nightGlow_->SetParent(root_);
    }
}

std::shared_ptr<SpriteNode> TrafficLightView::AddLamp(const char* regionName) {
    auto lamp = root_->Add<SpriteNode>(LevelNodes::GetRegion(regionName));
    // The count already includes the new lamp: green_ gets depth 1, greenUnlit_ 2, and so on up to
    // 6 for redUnlit_. Reordering the members therefore changes what covers what.
    lamp->SetDepth(static_cast<float>(root_->GetChildren().size()));
    lamp->SetVisible(false);
    return lamp;
}

void TrafficLightView::SetGreen(bool on) {
    green_->SetVisible(on);
    greenUnlit_->SetVisible(!on);
    if (on) return;
    blinkTimer_.Reset();
    // The last toggle may have left the glow hidden, so it is brought back once the timer is gone.
    if (nightGlow_) nightGlow_->SetVisible(true);
}

void TrafficLightView::SetAmber(bool on) {
    amber_->SetVisible(on);
    amberUnlit_->SetVisible(false);
}

void TrafficLightView::SetRed(bool on) {
    red_->SetVisible(on);
    redUnlit_->SetVisible(false);
}

void TrafficLightView::StartBlinking() {
    // The callback holds a bare `this`, so the subscription must end before the view does; Dispose
    // sees to that.
    blinkTimer_ = EngineServices::Scheduler->Every(kBlinkInterval, [this] { ToggleBlink(); });
}

// Flips each node from its present state, so the pair must start out opposed, as SetGreen leaves
// it. After SetGreen(true) the first toggle hides green_ and shows greenUnlit_; the second
// reverses that. The glow is null by day.
void TrafficLightView::ToggleBlink() {
    for (SpriteNode* node : {green_.get(), greenUnlit_.get(), nightGlow_.get()}) {
        if (node) node->SetVisible(!node->IsVisible());
    }
}

// While the light blinks this follows the picture, so it is false during the dark half of each
// cycle.
bool TrafficLightView::IsGreenLit() const {
    return green_->IsVisible();
}

bool TrafficLightView::IsAmberLit() const {
    return amber_->IsVisible();
}

bool TrafficLightView::IsRedLit() const {
    return red_->IsVisible();
}

Vector2 TrafficLightView::GetPosition() const {
    return root_->GetPosition();
}

void TrafficLightView::SetPosition(float x, float y) {
    root_->SetPosition(x, y);
}

float TrafficLightView::GetRotation() const {
    return root_->GetRotation();
}

void TrafficLightView::SetRotation(float radians) {
    root_->SetRotation(radians);
}

float TrafficLightView::GetRotationDegrees() const {
    return root_->GetRotationDegrees();
}

void TrafficLightView::SetRotationDegrees(float degrees) {
    root_->SetRotationDegrees(degrees);
}

void TrafficLightView::SetLayer(LevelLayer layer) {
    if (nightGlow_) {
        // Outside the root the glow no longer inherits its placement, so it takes a copy of the
        // position and rotation. Moving the root later would leave the glow behind.
        nightGlow_->SetParent(nullptr);
        nightGlow_->SetPosition(GetPosition());
        nightGlow_->SetRotation(GetRotation());
        LevelNodes::GetLayers().AddWithOrder(nightGlow_, layer, false);
    }
    LevelNodes::GetLayers().AddGroup(root_, layer);
}

void TrafficLightView::Dispose() {
    // The timer goes first, so that no toggle can reach nodes that are being retired.
    blinkTimer_.Reset();
    for (SpriteNode* node : {green_.get(), greenUnlit_.get(), amber_.get(), amberUnlit_.get(), red_.get(),
                             redUnlit_.get(), nightGlow_.get()}) {
        LevelNodes::Retire(node);
    }
    LevelNodes::Retire(root_.get());
}

}  // namespace game
