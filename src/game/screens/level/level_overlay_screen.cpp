/*
 * Plays one keyframed animation and turns its single value into the scale and opacity of a centred
 * picture. Play starts it, ApplyProgress receives each value, and Finished is raised at the end.
 * The running animation is held by playing_, so resetting that subscription stops it.
 */
#include "game/screens/level/level_overlay_screen.hpp"

#include <cmath>

#include "base/content_names.hpp"
#include "engine/animation/animation_base.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr const char* kAnimation = "crash_overlay"_animation;
constexpr const char* kAnimationFile = "animations/ui.xml";

/// How many times its own size the picture gains as it bursts.
constexpr float kBurstGrowth = 3;

std::shared_ptr<TypedAnimation<float>> GetAnimation() {
    AnimationLibrary& library = *EngineServices::AnimationLibrary;
    // The file is loaded only while the library does not know the name, so later calls reuse what
    // the first one added.
    if (!library.Find(kAnimation)) library.AddAll(XmlKeyFrameFactory::LoadFile(kAnimationFile));
    return library.Get<float>(kAnimation);
}

}  // namespace

LevelOverlayScreen::LevelOverlayScreen() : UiElement("LevelOverlayScreen") {
    SetSize(ScreenSize());
    image_ = AddImage(*this, "crash"_region, CentredIn(*this));
    image_->SetOpacity(0);
}

void LevelOverlayScreen::Play() {
    playing_ = StopOnRelease(EngineServices::AnimationManager->Play(
        GetAnimation(), [this](float progress) { ApplyProgress(progress); },
        [this] { Finished.Raise(*this); }));
}

void LevelOverlayScreen::ApplyProgress(float progress) {
    // Squaring makes the scale change slowest around 0. At -0.5 the scale is 0.75, at 0.5 it is 1
    // + 3 * 0.25 = 1.75, and the opacity is 0.5 both times.
    const float square = progress * progress;
    if (progress < 0) image_->SetScale(1 - square);
    if (progress > 0) image_->SetScale(1 + kBurstGrowth * square);
    image_->SetOpacity(1 - std::abs(progress));
}

}  // namespace game
