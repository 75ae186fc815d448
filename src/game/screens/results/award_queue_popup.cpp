#include "game/screens/results/award_queue_popup.hpp"

#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/tweens.hpp"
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
        if (EngineServices::InputManager) EngineServices::InputManager->SetEnabled(true);
    });
}

}  // namespace

AwardQueuePopup::AwardQueuePopup(std::string name) : PopupBase(std::move(name)) {}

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
    if (std::exchange(showcase_, false)) queue_.push_back(std::make_shared<ShowcaseDialog>());
    for (const CarCatalogEntry* car : cars_) queue_.push_back(std::make_shared<CarEntryDialog>(*car));
    for (const AchievementDefinition* record : achievements_)
        queue_.push_back(std::make_shared<InfoRecordDialog>(*record));
    queue_.insert(queue_.end(), extraDialogs_.begin(), extraDialogs_.end());
}

void AwardQueuePopup::DropDialogs() {
    queue_.clear();
    DropCurrent();
}

void AwardQueuePopup::DropCurrent() {
    slide_.Clear();
    dialogDone_.Reset();
    if (const auto dialog = std::exchange(current_, nullptr)) {
        dialog->Hide();
        dialog->SetParent(nullptr);
    }
}

void AwardQueuePopup::ShowNext() {
    DropCurrent();
    if (queue_.empty()) return RequestClose();
    current_ = AddAt(*this, queue_.front(), MiddleLeft(GetWidth(), GetHeight() / 2));
    queue_.pop_front();

    AudioManager::Instance->Play(SoundNames::kDialogSlide);
    current_->Show();
    Slide(GetWidth() / 2, EasingKind::EaseOut, [this] {
        slide_.Clear();
        dialogDone_ = current_->Done.Subscribe([this] { StartSlideOut(); });
    });
}

void AwardQueuePopup::StartSlideOut() {
    dialogDone_.Reset();
    Slide(-current_->GetWidth() / 2 - kOffScreenMargin, EasingKind::EaseIn, [this] { ShowNext(); });
}

void AwardQueuePopup::Slide(float centreX, EasingKind easing, std::function<void()> completion) {
    slide_ += SwitchInputOff();
    const Vector2 goal{centreX, current_->GetCentreY()};
    slide_ += StopOnRelease(current_->Animate<MoveToTween>(kSlideTime, goal, std::move(completion), easing));
}

}  // namespace game
