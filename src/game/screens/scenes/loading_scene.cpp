/*
 * Builds a hint page at each activation, keeps it up for at least a second, then asks the scene
 * manager for the next scene. OnActivated resets the timer and the drawn flag and makes a new
 * root; OnDeactivated takes that root off the UI host and lets it go. Between the two, Draw
 * records that a frame was shown, and Update waits for that as well as for the time.
 */
#include "game/screens/scenes/loading_scene.hpp"

#include <stdexcept>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/scenes/scene_root.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr TimeSpan kLeastTime = TimeSpan::FromSeconds(1);
// Shorter than kLeastTime, so the car has time to park before the earliest switch.
constexpr TimeSpan kDriveTime = TimeSpan::FromMilliseconds(900);
// Units.
constexpr Vector2 kHintRoom{820, 150};
constexpr float kHintGap = 50;
constexpr float kDriveDistance = 230;
constexpr float kFootMargin = 30;

/// A little car that pulls into its bay while the player reads.
void AddParkingCar(UiElement& root, Vector2 bay) {
    AddImage(root, "loading_bay"_region, Centred(bay));
    const auto car = AddImage(root, "loading_car"_region, Centred(bay.x - kDriveDistance, bay.y));
    car->Animate<MoveToTween>(kDriveTime, bay, EasingKind::EaseOut);
}

}  // namespace

void LoadingScene::OnActivated() {
    age_ = {};
    drawn_ = false;
    root_ = CreateLoadingRoot(kKey);
    const Vector2 centre = root_->GetSize() / 2;
    AddParkingCar(*root_, {centre.x, centre.y - 2 * kHintGap});
    AddLabel(*root_, GameManager::Instance->GetRandomHint(), TopCentre(centre.x, centre.y + kHintGap),
             {UiStyle::LabelFont, Color::White, kHintRoom.x, kHintRoom.y});
    AddLabel(*root_, "Loading…"_text, BottomCentre(centre.x, root_->GetHeight() - kFootMargin),
             {UiStyle::CaptionFont, UiStyle::MutedColor});
    EngineServices::UiHost->AddLayer(root_);
}

void LoadingScene::OnDeactivated() {
    EngineServices::UiHost->RemoveLayer(root_);
    root_.reset();
}

void LoadingScene::Update(const GameTime& gameTime) {
    age_ += gameTime.elapsed;
    // Time alone is not enough: after one long first update the switch would otherwise be asked
    // for before the page had been drawn at all.
    if (!drawn_ || age_ < kLeastTime) return;
    const auto next = GetNext();
    // A missing SetNext shows up only here, once the wait is over, and not on activation.
    if (!next) throw std::runtime_error("The loading scene was not told where to go");
    GetManager().RequestSwitch(next, true);
}

}  // namespace game
