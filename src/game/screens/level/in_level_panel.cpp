/*
 * Keeps the strip at the top of a level in step with the run. The constructor builds the parts and
 * then subscribes to the run, the wallet and the store, whose events update the texts. Ghost mode
 * has a clock and a marker for the opponent where the normal mode has counters and a button for
 * more lives, so some members stay null in either mode. The lives are read from their provider
 * only in Refresh and after one kind of purchase. Detach ends the link to the run.
 */
#include "game/screens/level/in_level_panel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/content_names.hpp"
#include "engine/animation/animation_base.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/animation/key_frames.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/time_offset.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/ui/controls/control_style.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/entity.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/physics/physics_units.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/level/ghost_marker.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/game_service_player.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/clock_text.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// Units.
constexpr float kBarHeight = 64;
constexpr float kPickupInset = 20;
constexpr float kIconTextGap = 5;
constexpr float kCounterGap = 30;
constexpr float kClockMargin = 12;
constexpr float kClockIconX = 16;
constexpr float kClockTextGap = 21;
constexpr float kHundredthsGap = 2;
constexpr float kMessageTop = 150;

constexpr float kPickupIconScale = 0.9f;
constexpr float kClockIconScale = 0.8f;
constexpr float kGlowScale = 4;
constexpr float kBehind = -0.01f;

constexpr TimeSpan kMessageFadedIn = TimeSpan::FromMilliseconds(250);
constexpr TimeSpan kMessageStartsToFade = TimeSpan::FromMilliseconds(1250);
constexpr TimeSpan kMessageGone = TimeSpan::FromMilliseconds(3250);

// Without an opponent the name is empty, and GhostMarker then puts a general word in its place.
std::string GetOpponentName() {
    const GameServicePlayerPtr& opponent = LevelRunManager::Instance->GetOpponent();
    return opponent ? opponent->GetDisplayName() : std::string();
}

}  // namespace

// The panel keeps a plain pointer to the run, so the run has to live until Detach or the panel's
// end.
InLevelPanel::InLevelPanel(LivesProvider lives, LevelPlayState& run, bool ghostMode,
                           ReferenceProvider reference)
    : UiElement("InLevelPanel"),
      lives_(std::move(lives)),
      run_(&run),
      reference_(std::move(reference)),
      ghostMode_(ghostMode),
      pauseButton_(ghostMode ? UiStyle::CreateTabButton() : UiStyle::CreateCornerTabButton()) {
    pauseButton_->SetPosition(UiStyle::CornerButtonPosition);
    OnClick(lifetime_, pauseButton_, [this] { PauseRequested.Raise(); });
    SetSize(ScreenSize().x, pauseButton_->GetHeight());

    bar_ = Add("Bar");
    bar_->SetSize(GetWidth(), kBarHeight);
    AddShade(*bar_, kStripOpacity);
    // Has to come before BuildClock, which reads the position of the leftmost life.
    BuildLives();
    if (ghostMode_) {
        BuildClock();
    } else {
        BuildCounters();
    }
    BuildMessage();
    if (ghostMode_) BuildGhostMarker();
    // Joins the panel last, although its size and position were needed from the start for the
    // height and the counters.
    AddChild(pauseButton_);

    lifetime_ += run.TargetReached.Subscribe([this] { ShowMessage(); });
    lifetime_ += run.PickupsChanged.Subscribe([this] { UpdateCounters(); });
    lifetime_ += run.Stepped.Subscribe([this](const GameTime& clock) { OnStepped(clock); });
    lifetime_ += Wallet::Instance->PrimaryChanged.Subscribe([this] { OnWalletChanged(); });
    lifetime_ +=
        StoreManager::Instance->Purchased.Subscribe([this](int productId) { OnProductPurchased(productId); });
}

void InLevelPanel::BuildCounters() {
    const float y = kBarHeight / 2;
    const auto pickupIcon =
        AddImage(*bar_, SeasonalVariant::Instance->GetIconRegion(),
                 MiddleLeft(pauseButton_->GetRight() + kPickupInset, y), kPickupIconScale);
    pickupCounter_ = AddRawLabel(*bar_, {}, MiddleLeft(pickupIcon->GetRight() + kIconTextGap, y));
    pickupCounter_->SetName("Pickups");
    // Both texts are still empty here. UpdateCounters fills them and then places the coins again.
    coins_ = AddCoinAmount(*bar_, {}, MiddleLeft(pickupCounter_->GetRight() + kCounterGap, y), {});
    UpdateCounters();
}

void InLevelPanel::BuildClock() {
    // The mirrored place starts 12 units below the bar, so the shift that makes way for the lives
    // does not apply there.
    const Placement place = GameManager::Instance->GetSettings().mirroredControls
                                ? TopRight(GetWidth() - kClockMargin, kBarHeight + kClockMargin)
                                : Centred(GetWidth() / 2, kBarHeight / 2);
    const auto plate = AddImage(*this, "clock_plate"_region, place);
    // On a narrow screen a full row of lives reaches the middle.
    if (plate->GetY() < kBarHeight)
        plate->SetRight(std::min(plate->GetRight(), lifeIcons_.back()->GetX() - kLifeIconGap));
    const float y = plate->GetHeight() / 2;
    const auto icon = AddImage(*plate, "clock_icon"_region, MiddleLeft(kClockIconX, y), kClockIconScale);
    const TextStyle digits{UiStyle::TitleFont};
    // Zeros are the widest digits. The two texts meet at a fixed point, so the clock does not jitter.
    clockTime_ = AddRawLabel(*plate, "00:00", MiddleLeft(icon->GetRight() + kClockTextGap, y), digits);
    // Measured while the label still shows zeros. From here on the label is held by its right
    // edge, so a change of width moves only its left end, and the hundredths start 2 units after
    // the joint.
    const float joint = clockTime_->GetRight();
    clockTime_->SetPlacement(MiddleRight(joint, y));
    clockTime_->SetName("Clock");
    clockHundredths_ = AddRawLabel(*plate, ".00", MiddleLeft(joint + kHundredthsGap, y), digits);
}

void InLevelPanel::BuildLives() {
    float right = GetWidth();
    // Goes from right to left, so index 0 is the rightmost life and the bonus lives come last, on
    // the left. With a bar of 1000, icons 40 wide and a gap of 5, the right edges would lie at
    // 995, 950 and so on.
    for (int i = 0; i < kLifeIconCount; ++i) {
        auto& icon = lifeIcons_[i];
        icon = AddImage(*bar_, i < GameManager::BaseLives ? "life"_region : "life_bonus"_region,
                        MiddleRight(right - kLifeIconGap, kBarHeight / 2));
        icon->SetName(fmt::format("Life{}", i + 1));
        right = icon->GetX();
    }
    extraIcon_ = bar_->Add<ImageElement>("life_extra"_region, "ExtraLife");
    // Shares the place of the rightmost life; UpdateLives sees to it that the two are not shown
    // together.
    extraIcon_->SetPosition(lifeIcons_.front()->GetPosition());
    extraIcon_->SetVisible(false);

    // Leaves the button null in ghost mode, which UpdateLives checks for and GetExtraLivesButton
    // passes on.
    if (ghostMode_) return;
    // A first place only: UpdateLives moves the button along with the number of lives.
    extraLivesButton_ = AddAt(*this, UiStyle::CreateIconButton(),
                              MiddleLeft(lifeIcons_[GameManager::BaseLives - 1]->GetX(), kBarHeight / 2));
    extraLivesButton_->SetName("MoreLives");
    OnClick(lifetime_, extraLivesButton_, [this] { MoreLivesRequested.Raise(); });
}

void InLevelPanel::BuildMessage() {
    message_ = AddImage(*this, "red_light_warning"_region, TopCentre(GetWidth() / 2, kMessageTop));
    message_->SetName("Message");
    message_->SetVisible(false);
    glow_ = std::make_shared<SpriteNode>(FindRegion("warning_glow"_region));
    glow_->SetUniformScale(kGlowScale);
    // The negative offset puts the glow behind the message's picture.
    message_->AttachNode(glow_, kBehind);
}

void InLevelPanel::BuildGhostMarker() {
    ghostMarker_ = Add<GhostMarker>(GetOpponentName());
    // The marker belongs beneath the bar and the clock. SetBar has to restore this after it sends
    // a new bar to the back.
    ghostMarker_->SendToBack();
}

void InLevelPanel::OnWalletChanged() {
    UpdateCounters();
}

void InLevelPanel::OnProductPurchased(int productId) {
    // Other products change nothing in this row.
    if (productId == ProductId::kLastLife) UpdateLives();
}

void InLevelPanel::SetBar(UiElementPtr bar) {
    // Handing the bar's children to the bar itself would never empty it.
    if (bar == bar_) return;
    // Takes over the position but not the size, which the new bar brings along. The loop below
    // ends because AddChild takes a child away from its old parent.
    bar->SetPosition(bar_->GetPosition());
    while (!bar_->GetChildren().empty()) bar->AddChild(bar_->GetChildren().front());
    bar_->SetParent(nullptr);
    bar_ = AddChild(std::move(bar));
    // The order matters: whatever is sent to the back last lies lowest, so the marker follows the
    // bar.
    bar_->SendToBack();
    if (ghostMarker_) ghostMarker_->SendToBack();
}

void InLevelPanel::Refresh() {
    UpdateCounters();
    UpdateLives();
}

void InLevelPanel::Detach() {
    SetParent(nullptr);
    MoreLivesRequested.Clear();
    // Drops the subscriptions and the click handlers, which call into this panel.
    lifetime_.Clear();
    // Stops a message that is still fading, as its callbacks use the panel too.
    runningMessage_.Reset();
    // From here on UpdateCounters returns at once and HandleCommand declines. The lives provider
    // stays, so Refresh can still draw the lives.
    run_ = nullptr;
    reference_ = nullptr;
}

void InLevelPanel::UpdateCounters() {
    // In ghost mode the labels were never built, and after Detach there is no run to ask.
    if (ghostMode_ || !run_) return;
    pickupCounter_->SetRawText(fmt::format("{} / {}", run_->GetPickupsCollected(), run_->GetPickupsTotal()));
    coins_->SetText(Wallet::Instance->GetPrimaryText());
    // The pickup text may have changed its width, as from "9 / 20" to "10 / 20", so the coins are
    // set after its new right edge.
    coins_->SetPlacement(MiddleLeft(pickupCounter_->GetRight() + kCounterGap, kBarHeight / 2));
}

void InLevelPanel::UpdateLives() {
    // Keeps the count within the icons there are, whatever the provider returns.
    const int lives = std::clamp(lives_(), 0, kLifeIconCount);
    const bool extra = GameManager::Instance->IsExtraUnlocked();
    for (int i = 0; i < kLifeIconCount; ++i) lifeIcons_[i]->SetVisible(i < lives);
    // The life that is never lost takes the place of the last one.
    extraIcon_->SetVisible(extra);
    if (extra) lifeIcons_.front()->SetVisible(false);

    if (!extraLivesButton_) return;
    // With the kept life one icon is on show even at a count of 0, so the button is placed as if
    // there were one life.
    const int shown = extra ? std::max(lives, 1) : lives;
    // Shown while there is at least one life but fewer than the base number. At 0 without the kept
    // life the button hides, and the check below keeps the index from becoming -1.
    extraLivesButton_->SetVisible(shown > 0 && shown < GameManager::BaseLives);
    // Stands one gap to the left of the leftmost life on show.
    if (shown > 0) extraLivesButton_->SetRight(lifeIcons_[shown - 1]->GetX() - kLifeIconGap);
}

void InLevelPanel::OnStepped(const GameTime& clock) {
    if (!ghostMode_) return;
    // A frozen clock keeps its last texts, while the marker goes on following the opponent.
    if (!clockFrozen_) {
        clockTime_->SetRawText(FormatMinutesAndSeconds(clock.total));
        clockHundredths_->SetRawText(FormatHundredths(clock.total));
    }
    UpdateGhostMarker();
}

void InLevelPanel::UpdateGhostMarker() {
    const EntityPtr& ghost = ReplayRecorder::Instance->GetGhostCar();
    // Without a ghost car there is nothing to point at, and a marker from an earlier step must not
    // stay behind.
    if (!ghost) return ghostMarker_->SetVisible(false);
    const CarController& car = *ghost->Get<CarController>();
    // Turns distances in the level into screen units. With a UiScale of 2 and a ViewScale of 4 the
    // factor is 0.5, and a car 300 units from the reference point is 150 away on the screen.
    const float toScreen = DisplayMetrics::UiScale / DisplayMetrics::ViewScale;
    // The reference has to be the point of the level at the centre of the screen, because PointAt
    // measures from there. The car's length is in metres and needs one more factor.
    ghostMarker_->PointAt((car.GetTransform().GetPosition() - reference_()) * toScreen,
                          car.GetLength() * kDisplayUnitsPerMetre * toScreen);
}

void InLevelPanel::ShowMessage() {
    // Fades in during the first 250 ms, stays opaque until 1250 ms and then takes two seconds to
    // fade out, ending at 3250 ms.
    const auto flash = MakeAnimation(
        kMessageGone, RepeatMode::Once, EasedFloatKeyFrame(1, TimeOffset::FromTime(kMessageFadedIn)),
        DiscreteFloatKeyFrame(1, TimeOffset::FromTime(kMessageStartsToFade)),
        EasedFloatKeyFrame(0, TimeOffset::FromPercent(100), EasingKind::EaseInOut));
    message_->SetVisible(true);
    // The member holds the running animation, and releasing it stops the flash.
    runningMessage_ = StopOnRelease(EngineServices::AnimationManager->Play(
        flash, [this](float opacity) { SetMessageOpacity(opacity); },
        [this] { message_->SetVisible(false); }));
}

void InLevelPanel::SetMessageOpacity(float opacity) {
    // The glow is a scene node with an alpha of its own, so both are set to fade together.
    message_->SetOpacity(opacity);
    glow_->SetAlpha(opacity);
}

UiElement& InLevelPanel::GetPauseButton() const {
    return *pauseButton_;
}

// Null in ghost mode, so callers have to check.
UiElement* InLevelPanel::GetExtraLivesButton() const {
    return extraLivesButton_.get();
}

Vector2 InLevelPanel::GetExtraIconPosition() const {
    return extraIcon_->GetPosition();
}

bool InLevelPanel::HandleBack() {
    // Goes through the button's click, so the back key raises PauseRequested just as a tap does.
    pauseButton_->PerformClick();
    return true;
}

bool InLevelPanel::HandleCommand(ControllerCommand command, bool pressed) {
    // While the run is paused, or after Detach, the command is left for others to handle.
    if (command != ControllerCommand::Pause || !run_ || run_->IsPaused()) return false;
    // The release is reported as handled too, but only the press clicks, so one keystroke asks for
    // one pause.
    if (pressed) pauseButton_->PerformClick();
    return true;
}

}  // namespace game
