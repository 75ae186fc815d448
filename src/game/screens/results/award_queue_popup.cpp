/*
 * Plays a queue of dialogs one at a time: each slides in from the right, rests until it raises
 * Done, and slides out to the left. Show builds the queue from the collected lists and ShowNext
 * takes the front one; the completion of each slide drives the next step until the queue is empty
 * and the popup asks to close. The Lifetime slide_ owns everything that belongs to a running
 * slide, so clearing it stops the animation, switches input on again and resets sliding_.
 */
#include "game/screens/results/award_queue_popup.hpp"

#include <cmath>

#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/animation/key_frames.hpp"
#include "engine/animation/time_offset.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/screens/dialogs/car_entry_dialog.hpp"
#include "game/screens/dialogs/info_record_dialog.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"
#include "game/screens/dialogs/pack_unlocked_dialog.hpp"
#include "game/screens/dialogs/rank_up_dialog.hpp"
#include "game/screens/dialogs/showcase_dialog.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr TimeSpan kSlideTime = TimeSpan::FromMilliseconds(200);
/// The old rank's badge stays until its dialog has slid in.
constexpr TimeSpan kRankDelay = kSlideTime;
constexpr float kOffScreenMargin = 100;  // units

Subscription SwitchInputOff() {
    EngineServices::InputManager->SetEnabled(false);
    return Subscription::OnReset([] {
        // The subscription may be released after the input manager has gone, hence the check.
        if (EngineServices::InputManager) EngineServices::InputManager->SetEnabled(true);
    });
}

}  // namespace

AwardQueuePopup::AwardQueuePopup(std::string name) : PopupBase(std::move(name)) {}

// Hiding the popup keeps the lists, so without this call the next showing repeats the same awards.
void AwardQueuePopup::ResetLists() {
    DropDialogs();
    achievements_.clear();
    rankChanges_.clear();
    cars_.clear();
    packs_.clear();
    extraDialogs_.clear();
    showcase_ = false;
}

void AwardQueuePopup::Show() {
    PopupBase::Show();
    // Removes the dialogs of an earlier showing before new ones are built, so a second Show does
    // not queue them twice.
    DropDialogs();
    BuildQueue();
    ShowNext();
}

void AwardQueuePopup::Hide() {
    DropDialogs();
    PopupBase::Hide();
}

void AwardQueuePopup::BuildQueue() {
    for (const auto& [from, to] : rankChanges_)
        queue_.push_back(std::make_shared<RankUpDialog>(*from, *to, kRankDelay));
    for (const LevelPack* pack : packs_) queue_.push_back(std::make_shared<PackUnlockedDialog>(*pack));
    // The flag is spent as it is read, unlike the lists, which serve each showing until they are
    // reset.
    if (std::exchange(showcase_, false)) queue_.push_back(std::make_shared<ShowcaseDialog>());
    for (const CarCatalogEntry* car : cars_) queue_.push_back(std::make_shared<CarEntryDialog>(*car));
    for (const AchievementDefinition* record : achievements_)
        queue_.push_back(std::make_shared<InfoRecordDialog>(*record));
    // These are shared, not made anew, so the same dialog objects come back at the next showing.
    queue_.insert(queue_.end(), extraDialogs_.begin(), extraDialogs_.end());

    // Each waits just off the right edge until its turn.
    const Vector2 screen = ScreenSize();
    const float middle = std::floor(screen.y / 2);
    for (const std::shared_ptr<MessageDialogBase>& dialog : queue_) {
        // The handler holds a plain pointer, because a shared one would let the dialog keep itself
        // alive through its own event.
        queueHooks_ += dialog->Done.Subscribe([this, each = dialog.get()] { OnDialogDone(*each); });
        AddAt(*this, dialog, MiddleLeft(screen.x + kOffScreenMargin, middle));
        dialog->SetVisible(false);
    }
    // Both animations run from 0 to 1 and only give progress; the step functions turn it into a
    // position, so one pair serves dialogs of any width.
    slideIn_ = MakeAnimation(kSlideTime, RepeatMode::Once,
                             EasedFloatKeyFrame(1, TimeOffset::FromPercent(100), EasingKind::EaseOut));
    slideOut_ = MakeAnimation(kSlideTime, RepeatMode::Once,
                              EasedFloatKeyFrame(1, TimeOffset::FromPercent(100), EasingKind::EaseIn));
}

void AwardQueuePopup::DropDialogs() {
    // The hooks and the slide go first, so hiding the current dialog cannot start a slide-out. For
    // the same reason current_ is already null when Hide runs.
    queueHooks_.Clear();
    slide_.Clear();
    if (const auto dialog = std::exchange(current_, nullptr)) dialog->Hide();
    queue_.clear();
    // Those that have been shown stay, hidden, until the queue is built again.
    const std::vector<UiElementPtr> children = GetChildren();
    // Works on a copy, since taking a child from its parent changes the list being walked.
    for (const UiElementPtr& child : children) {
        if (dynamic_cast<const MessageDialogBase*>(child.get())) child->SetParent(nullptr);
    }
}

void AwardQueuePopup::ShowNext() {
    slide_.Clear();
    current_ = nullptr;
    if (queue_.empty()) return RequestClose();
    current_ = queue_.front();
    queue_.pop_front();
    StartSlideIn();
}

void AwardQueuePopup::StartSlideIn() {
    AudioManager::Instance->Play(SoundNames::kDialogSlide);
    current_->Show();
    Slide(
        slideIn_, [this](float t) { SlideInStep(t); }, [this] { SlideInDone(); });
}

void AwardQueuePopup::SlideInStep(float t) {
    const float screenWidth = ScreenSize().x;
    // On a screen 800 wide, a dialog 300 wide rests at 400 - 150 = 250. It goes from 800 at t = 0
    // through 525 at t = 0.5 to 250 at t = 1.
    const float rest = std::floor(screenWidth / 2) - current_->GetWidth() / 2;
    current_->SetX(screenWidth + (rest - screenWidth) * t);
}

void AwardQueuePopup::SlideInDone() {
    restX_ = current_->GetX();
    // Input comes back here, and from now on a Done is accepted.
    slide_.Clear();
}

// A Done raised during a slide is dropped, not kept for later.
void AwardQueuePopup::OnDialogDone(MessageDialogBase& dialog) {
    // Only the dialog at rest is dismissed; one that is still moving has its input switched off.
    if (&dialog != current_.get() || sliding_) return;
    StartSlideOut();
}

void AwardQueuePopup::StartSlideOut() {
    Slide(
        slideOut_, [this](float t) { SlideOutStep(t); }, [this] { SlideOutDone(); });
}

void AwardQueuePopup::SlideOutStep(float t) {
    // A dialog 300 wide ends at -400, wholly past the left edge with the margin to spare.
    const float end = -current_->GetWidth() - kOffScreenMargin;
    current_->SetX(restX_ + (end - restX_) * t);
}

void AwardQueuePopup::SlideOutDone() {
    // Must come before ShowNext starts another slide, so that input and sliding_ are released for
    // the old one first.
    slide_.Clear();
    current_->Hide();
    ShowNext();
}

// Expects slide_ to be empty. If an older slide were still held there, two animations would move
// the same dialog.
void AwardQueuePopup::Slide(const std::shared_ptr<KeyFrameAnimation<float>>& animation,
                            std::function<void(float)> step, std::function<void()> completion) {
    sliding_ = true;
    slide_ += Subscription::OnReset([this] { sliding_ = false; });
    slide_ += SwitchInputOff();
    slide_ += StopOnRelease(
        EngineServices::AnimationManager->Play(animation, 0.0f, std::move(step), std::move(completion)));
}

}  // namespace game
