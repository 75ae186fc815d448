/*
 * Keeps a prize face down under a button until it is tapped. The tap shuts off further taps,
 * uncovers the icon, and claims and saves the prize before the icon pops up. Picked is raised
 * before the claim and Revealed after the pop, so the board can first lock the other cards and
 * later fly a copy of the icon away.
 */
#include "game/screens/prizes/reward_slot_panel.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/save_coordinator.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr Color kMissedColor{150, 150, 150};
constexpr float kIconSize = 100;  // units
constexpr float kPopScale = 1.3f;

constexpr TimeSpan kGlowPeriod = TimeSpan::FromSeconds(5);
constexpr TimeSpan kPopTime = TimeSpan::FromMilliseconds(200);
constexpr TimeSpan kBackFadeTime = TimeSpan::FromMilliseconds(1000);

}  // namespace

RewardSlotPanel::RewardSlotPanel(bool enabled, RewardSlot slot)
    : UiElement("PrizeCard"), slot_(std::move(slot)) {
    back_ = std::make_shared<ImageButton>("prize_card_back"_region, "", "CardBack");
    back_->SetPlaysPressSound(false);
    SetSize(back_->GetSize());
    glow_ = AddImage(*this, "prize_card_glow"_region, CentredIn(*this));
    glow_->SetVisible(false);
    icon_ = AddAt(*this, CreateIcon(), CentredIn(*this));
    icon_->SetDisabledColor(kMissedColor);
    // Added last, so that it covers the glow and the icon.
    AddChild(back_);
    tap_ = back_->Click.Subscribe([this] { OnBackTapped(); });
    SetEnabled(enabled);
}

void RewardSlotPanel::SetIcon(std::shared_ptr<ImageElement> icon) {
    icon->SetDisabledColor(kMissedColor);
    icon_->SetParent(nullptr);
    icon_ = AddAt(*this, std::move(icon), CentredIn(*this));
    // The new icon was added on top and would show the prize.
    back_->BringToFront();
}

std::shared_ptr<ImageElement> RewardSlotPanel::CreateIcon() const {
    auto icon = slot_.CreateIcon();
    icon->FitToSize(kIconSize, kIconSize);  // a car comes at its size on the road
    return icon;
}

void RewardSlotPanel::OnBackTapped() {
    // Comes first, so that a second tap cannot claim the prize again.
    Detach();
    glow_->SetVisible(true);
    back_->SetVisible(false);
    {
        // Handlers of Picked may spend gems; holding the save until the scope ends puts that and
        // the claimed prize into one save.
        const SaveHold oneSave;
        Picked.Raise(*this);
        slot_.Claim();
        GameManager::Instance->Save("prize card");
    }
    Spin(*glow_, kGlowPeriod);
    // Relative to the fitted scale: an icon at 0.5 grows to 0.65. Revealed follows when the growth
    // ends.
    icon_->Animate<ScaleTween>(kPopTime, icon_->GetScale() * kPopScale, [this] { OnIconPopped(); });
    AudioManager::Instance->Play(SoundNames::kCardFlip);
    AudioManager::Instance->Play(SoundNames::kCardPrize);
}

void RewardSlotPanel::OnIconPopped() {
    Revealed.Raise(*this, slot_);
}

void RewardSlotPanel::FadeOutBack() {
    back_->Animate<FadeTween>(kBackFadeTime, 0.0f);
}

}  // namespace game
