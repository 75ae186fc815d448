#pragma once

#include <memory>

#include "engine/ui/controls/image_element.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {

/// Shows how the cloud save is getting on: rays that spin faster with each step, then a tick or a cross.
class AnimatedIndicator final : public UiElement {
public:
    AnimatedIndicator();

    void SetState(SocialState state);
    /// Stops following the profile, and stands still.
    void Release();

private:
    void HideAll();
    void Spin(TimeSpan period);
    void ShowResult(UiElement& image);

    std::shared_ptr<ImageElement> rays_;
    std::shared_ptr<ImageElement> failed_;
    std::shared_ptr<ImageElement> done_;
    SocialState state_ = SocialState::Idle;
    Subscription animation_;
    Subscription following_;
};

}  // namespace game
