#include "game/screens/prizes/prize_board.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/prize_pool.hpp"
#include "game/progression/rewards/reward_slot.hpp"
#include "game/screens/prizes/reward_slot_panel.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units. The cards lie in the five hollows of the board's picture.
constexpr std::array<float, 5> kCardXs = {103, 231, 355, 480, 605};
constexpr float kCardY = 353;
constexpr float kTitleY = 38;
constexpr float kTitleMargin = 25;
constexpr float kPromptGap = 20;
/// Between the board at rest and what it keeps clear of.
constexpr float kClearGap = 16;
constexpr float kLineGap = 5;
constexpr float kPrizeTextRoom = 380;

constexpr float kPrizeScale = 2;
/// A car flies in a square frame of this side.
constexpr float kCarFrameSide = 120;
constexpr float kBannerOpacity = 0.8f;
constexpr TimeSpan kFlightTime = TimeSpan::FromMilliseconds(750);

constexpr float kCarRaysScale = 1.4f;
constexpr TimeSpan kCarRaysPeriod = TimeSpan::FromSeconds(5);
constexpr TimeSpan kCarRaysGrowth = TimeSpan::FromMilliseconds(300);

}  // namespace

PrizeBoard::PrizeBoard(bool interactive, const UiElement* keepClear)
    : ImageElement("prize_board"_region, "PrizeBoard") {
    overlay_ = Add("Overlay");
    overlay_->SetSize(ScreenSize());
    overlay_->CentreInParent();
    banner_ = AddAt(*this, UiStyle::CreateImage(), BottomCentre(GetWidth() / 2, overlay_->GetBottom()));
    banner_->SetOpacity(0);
    banner_->SetVisible(false);

    const TextStyle style{UiStyle::LabelFont, Color::White, GetWidth() - 2 * kTitleMargin};
    AddLabel(*this, "One of these cards hides a car!"_text, Centred(GetWidth() / 2, kTitleY), style)
        ->SetVisible(interactive);
    const std::vector<RewardSlot> slots = ProfileRoot::PrizePool().Draw(kCardXs.size());
    for (std::size_t i = 0; i < slots.size(); ++i) AddCard(interactive, {kCardXs.at(i), kCardY}, slots[i]);
    prompt_ = AddLabel(*this, "Pick a card"_text, TopCentre(GetWidth() / 2, GetHeight() + kPromptGap), style);
    prompt_->SetVisible(false);

    // On a screen too short for the prompt below the centred board, the board stands higher, and where its
    // top then reaches under what it keeps clear of, it moves aside as far as the screen allows. Its overlay
    // moves back by as much, so that it still covers the screen.
    const Vector2 screen = ScreenSize();
    const float roomBelow = (screen.y - GetHeight()) / 2;
    restCentre_ = screen / 2;
    restCentre_.y -= std::max(0.0f, 2 * kPromptGap + prompt_->GetHeight() - roomBelow);
    if (keepClear && restCentre_.y - GetHeight() / 2 < keepClear->GetBottom() + kClearGap) {
        const float furthest = GetWidth() / 2 + kClearGap;
        const float beside = keepClear->GetX() - kClearGap - GetWidth() / 2;
        if (keepClear->GetX() > restCentre_.x)
            restCentre_.x = std::max(furthest, std::min(restCentre_.x, beside));
    }
    for (const UiElementPtr& covering : {overlay_, banner_}) {
        covering->SetPosition(covering->GetPosition() + screen / 2 - restCentre_);
    }
}

void PrizeBoard::AddCard(bool interactive, Vector2 centre, const RewardSlot& slot) {
    const auto card = AddAt(*this, std::make_shared<RewardSlotPanel>(interactive, slot), Centred(centre));
    lifetime_ += card->Picked.Subscribe([this](RewardSlotPanel& picked) { OnCardPicked(picked); });
    lifetime_ += card->Revealed.Subscribe(
        [this](RewardSlotPanel& picked, const RewardSlot& prize) { OnCardRevealed(picked, prize); });
    cards_.push_back(card);
}

void PrizeBoard::OnCardPicked(const RewardSlotPanel& picked) {
    CardPicked.Raise();
    for (const auto& card : cards_) {
        card->Detach();
        if (card.get() != &picked) card->SetEnabled(false);
    }
    picked_ = true;
    prompt_->SetVisible(false);
}

void PrizeBoard::OnCardRevealed(RewardSlotPanel& picked, const RewardSlot& slot) {
    for (const auto& card : cards_) card->FadeOutBack();

    UiElementPtr flying = picked.CreateIcon();
    if (slot.GetKind() == RewardKind::Car) {
        const auto frame = std::make_shared<ImageElement>();
        frame->SetSize(kCarFrameSide, kCarFrameSide);
        AddAt(*frame, std::move(flying), CentredIn(*frame));
        flying = frame;
    }
    UiElement& prize =
        *AddAt(*overlay_, std::move(flying), Centred(picked.GetCentre() - overlay_->GetPosition()));
    // It lands in the overlay's lower left corner, its texts beside it.
    const Vector2 rest{prize.GetWidth() / 2 * kPrizeScale, overlay_->GetHeight() - prize.GetHeight()};
    UiElement& texts = *AddPrizeTexts(slot, {rest.x + prize.GetWidth(), rest.y});
    prize.Animate<ScaleTween>(kFlightTime, prize.GetScale() * kPrizeScale);
    const auto landed = [this, &prize, &texts, kind = slot.GetKind()] {
        texts.SetVisible(true);
        OnRevealDone(prize, kind);
    };
    lifetime_ += StopOnRelease(prize.Animate<MoveToTween>(kFlightTime, rest, landed, EasingKind::EaseOut));
    overlay_->BringToFront();

    // The other cards go under the banner and the overlay; the picked one stays over all, the prize leaving
    // it.
    banner_->SetVisible(true);
    banner_->Animate<FadeTween>(kFlightTime, kBannerOpacity);
    for (const auto& card : cards_) card->SendToBack();
    picked.BringToFront();
}

UiElementPtr PrizeBoard::AddPrizeTexts(const RewardSlot& slot, Vector2 origin) {
    auto texts = overlay_->Add("PrizeTexts");
    texts->SetVisible(false);
    AddLabel(*texts, "You have won"_text, BottomLeft(origin.x, origin.y - kLineGap),
             {UiStyle::LabelFont, Color::White, kPrizeTextRoom});
    AddRawLabel(*texts, slot.GetLabel(), TopLeft(origin.x, origin.y + kLineGap),
                {UiStyle::TitleFont, kGoldText, kPrizeTextRoom});
    return texts;
}

void PrizeBoard::OnRevealDone(UiElement& prize, RewardKind kind) {
    RewardRevealed.Raise(kind);
    if (kind == RewardKind::Car) {
        AudioManager::Instance->Play(SoundNames::kCoinLanding);
        carEffect_ = AddImage(*overlay_, "rays_large"_region, Centred(prize.GetCentre()), 0);
        carEffect_->Animate<ScaleTween>(kCarRaysGrowth, kCarRaysScale, EasingKind::EaseOut);
        Spin(*carEffect_, kCarRaysPeriod);
        prize.BringToFront();
    }
}

void PrizeBoard::ShowPrompt() {
    prompt_->SetVisible(!picked_);  // a quick player picks while the board still slides in
}

void PrizeBoard::HideOverlay() {
    overlay_->SetVisible(false);
    banner_->SetVisible(false);
}

void PrizeBoard::Dispose() {
    lifetime_.Clear();
    for (const auto& card : std::exchange(cards_, {})) card->Detach();
    if (const auto effect = std::exchange(carEffect_, nullptr)) effect->SetParent(nullptr);
}

}  // namespace game
