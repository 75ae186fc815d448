#include "game/screens/popups/delayed_close_popup.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_base.hpp"
#include "engine/animation/animation_handle.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr TimeSpan kReadingTime = TimeSpan::FromMilliseconds(2500);
constexpr TimeSpan kBobTime = TimeSpan::FromMilliseconds(500);
// Units.
constexpr float kBobDistance = 10;
constexpr Vector2 kTextRoom{760, 320};
constexpr float kPromptMargin = 20;

/// By PointerDirection: the arrow's turn, and the side of the element that it stands on.
const struct {
    float degrees;
    Vector2 side;
} kPointers[] = {{0, {0, -1}}, {180, {0, 1}}, {270, {-1, 0}}, {90, {1, 0}}};

}  // namespace

DelayedClosePopup::DelayedClosePopup(std::string name) : PopupBase(std::move(name)) {}

DelayedClosePopup::DelayedClosePopup(std::string name, std::string_view textKey, float dim)
    : PopupBase(std::move(name), dim) {
    AddLabel(*this, textKey, CentredIn(*this), {UiStyle::TitleFont, Color::White, kTextRoom.x, kTextRoom.y});
    AddDelayedPrompt();
}

bool DelayedClosePopup::HandleBack() {
    if (promptElement_) promptElement_->PerformClick();
    return true;
}

UiElement* DelayedClosePopup::GetFocusedElement() {
    return promptElement_.get();
}

void DelayedClosePopup::SetPromptElement(std::shared_ptr<ClickableControl> element) {
    promptElement_ = AddChild(std::move(element));
    lifetime_ += promptElement_->Click.Subscribe([this] { OnPromptClicked(); });
}

void DelayedClosePopup::AttachPointer(PointerDirection direction) {
    const auto& [degrees, side] = kPointers[static_cast<int>(direction)];
    const auto arrow = Add<ImageElement>("pointer_arrow"_region, "Pointer");
    const Vector2 reach = (promptElement_->GetSize() + arrow->GetSize()) / 2;
    arrow->SetCentre(promptElement_->GetCentre() + Vector2{side.x * reach.x, side.y * reach.y});
    arrow->SetRotationDegrees(degrees);
    bobbing_ = arrow->Animate<MoveByTween>(kBobTime, side * kBobDistance, RepeatMode::PingPong);
}

void DelayedClosePopup::AddDelayedPrompt() {
    if (!promptElement_) SetPromptElement(std::make_shared<ImageButton>("TapArea"));
    promptElement_->SetPosition(0, 0);
    promptElement_->SetSize(GetSize());
    promptElement_->SetEnabled(false);

    const auto prompt =
        AddLabel(*this, kPromptText, BottomCentre(GetWidth() / 2, GetHeight() - kPromptMargin),
                 {UiStyle::LabelFont, Color::White, kTextRoom.x});
    prompt->SetVisible(false);
    lifetime_ += Shown.Subscribe([this, prompt] {
        readingTime_ = EngineServices::Scheduler->After(kReadingTime, [this, prompt] {
            promptElement_->SetEnabled(true);
            prompt->SetVisible(true);
        });
    });
}

void DelayedClosePopup::OnPromptClicked() {
    if (bobbing_) bobbing_->Stop();
    RequestClose();
}

}  // namespace game
