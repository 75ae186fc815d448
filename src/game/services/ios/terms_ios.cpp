/*
 * Runs the age check through a wrapper that lives from `Start` to `Close`, and passes its verdicts
 * on as events. The verdicts go through the scheduler, with a pause if a dialog was announced
 * first.
 */
#include "game/services/ios/terms_ios.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "framework/game/game.hpp"
#include "game/services/terms/terms_service.hpp"

namespace game {
namespace {

constexpr int kHighestComplianceLevel = 4;
/// A breath between the terms screen and whatever follows it.
constexpr TimeSpan kPauseAfterDialog = TimeSpan::FromMilliseconds(500);

}  // namespace

void TermsIOS::Start(bool preCoppa, int complianceLevel) {
    if (wrapper_) return;
    // A level outside 0 to 4 is treated as the highest: both -1 and 7 become 4.
    const bool isKnown = complianceLevel >= 0 && complianceLevel <= kHighestComplianceLevel;
    wrapper_.emplace(preCoppa, isKnown ? complianceLevel : kHighestComplianceLevel);
    lifetime_ += wrapper_->AgeVerificationPendingDialogDisplay.Subscribe([this] {
        // Remembered until `Close`, so each later answer is delayed as well.
        dialogShown_ = true;
        PendingDialog.Raise();
    });
    lifetime_ += wrapper_->AgeVerificationCriteriaMet.Subscribe([this] { ScheduleAnswer(CriteriaMet); });
    lifetime_ +=
        wrapper_->AgeVerificationCriteriaNotMet.Subscribe([this] { ScheduleAnswer(CriteriaNotMet); });
    lifetime_ +=
        TermsService::Instance->GetGame().Activated.Subscribe([this] { wrapper_->OnEnterForeground(); });
}

void TermsIOS::ShowTermsScreen() {
    if (wrapper_) wrapper_->ShowUI();
}

void TermsIOS::Close() {
    // Goes first: the handler for `Activated` uses `wrapper_` without a check, so it must be gone
    // before the wrapper is.
    lifetime_.Clear();
    if (wrapper_) wrapper_->CloseSession();
    wrapper_.reset();
    dialogShown_ = false;
}

// The event is captured by reference and raised later, so it must outlive the wait. The scheduled
// call is kept in `lifetime_` with the subscriptions.
void TermsIOS::ScheduleAnswer(Event<>& answer) {
    lifetime_ += EngineServices::Scheduler->After(dialogShown_ ? kPauseAfterDialog : TimeSpan::Zero(),
                                                  [&answer] { answer.Raise(); });
}

}  // namespace game
