/*
 * Shows a promotion by laying two badges on one spot and fading the first into the second. The
 * Shown event hides both buttons and starts a wait; when that ends, a sound plays and the fade
 * runs, and its end brings the buttons back. Wait and fade share one subscription, which Hidden
 * resets. The second button shares the new rank and stays away while that is under way.
 */
#include "game/screens/dialogs/rank_up_dialog.hpp"

#include <exception>
#include <memory>
#include <string>

#include "base/content_names.hpp"
#include "base/log.hpp"
#include "engine/animation/animation_handle.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/screens/dialogs/rank_badge.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/platform/aux_platform_service.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units.
constexpr float kTitleRise = 90;
constexpr float kButtonGap = 20;

constexpr TimeSpan kCrossFadeTime = TimeSpan::FromMilliseconds(1250);

}  // namespace

RankUpDialog::RankUpDialog(const RankRecord& oldRank, const RankRecord& newRank, TimeSpan delay)
    : MessageDialogBase("Rank " + newRank.name), newRank_(newRank), delay_(delay) {
    const Placement centre = Centred(ScreenSize() / 2);
    oldBadge_ = AddAt(*this, std::make_shared<RankBadge>(oldRank), centre);
    newBadge_ = AddAt(*this, std::make_shared<RankBadge>(newRank), centre);
    // Starts with the old badge opaque and the new one invisible. At a progress of 0.25 their
    // opacities are 0.75 and 0.25.
    SetCrossFade(0);
    SetTitle("You have been promoted!"_text);
    FillScreen(newBadge_->GetY() - kTitleRise);

    const auto share = AddChild(UiStyle::CreateBlueTextButton("Share"_text, UiStyle::TitleFont, "Share"));
    ArrangeRow({share, GetMainButton().shared_from_this()}, kButtonGap, CentreButtonPlace());
    SetSecondControl(OnClick(lifetime_, share, [this] { RunAction(); }));
    // The dialog holds the task itself, so it is not dropped when the action returns.
    SetAction([this] { submission_ = SubmitRank(); });
    lifetime_ += Shown.Subscribe([this] { OnShown(); });
    lifetime_ += Hidden.Subscribe([this] { crossFade_.Reset(); });
}

void RankUpDialog::OnShown() {
    SetButtonsVisible(false);
    // With a delay of one second the buttons return 2.25 seconds after Shown: the wait, then the
    // 1250 ms of the fade.
    crossFade_ = EngineServices::Scheduler->After(delay_, [this] { StartCrossFade(); });
}

void RankUpDialog::StartCrossFade() {
    AudioManager::Instance->Play(SoundNames::kRankUp);
    // Takes the place of the wait that has just ended, so one Reset stops whichever of the two is
    // pending.
    crossFade_ = StopOnRelease(Animate<AnimationHandle>(
        kCrossFadeTime, [this](float progress) { SetCrossFade(progress); },
        [this] { SetButtonsVisible(true); }));
}

void RankUpDialog::SetCrossFade(float progress) {
    oldBadge_->SetOpacity(1 - progress);
    newBadge_->SetOpacity(progress);
}

void RankUpDialog::SetButtonsVisible(bool visible) {
    // Needs the second control, which the constructor sets before it subscribes to Shown.
    GetMainButton().SetVisible(visible);
    GetSecondControl()->SetVisible(visible);
}

Task<> RankUpDialog::SubmitRank() {
    GetSecondControl()->SetVisible(false);
    RestartFocus();
    const std::string text = TranslateFormat("I have reached rank {0} in Brellivantor: {1}!"_text,
                                             newRank_.imageNumber, Translate(newRank_.name));
    auto sharing = AuxPlatformService::Instance->ShareAsync(text, AuxPlatformService::GetFixedText(), true);
    try {
        co_await sharing;
        // Reached only when the sharing ended without an exception.
        GetSecondControl()->SetVisible(true);
    } catch (const std::exception& failure) {
        // The button stays away: another try would most likely fail too.
        LogWarning("Could not share the new rank: {}", failure.what());
    }
}

}  // namespace game
