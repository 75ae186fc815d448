/*
 * Runs the terms and age gate through the platform, whose events set the flags that the rest of
 * the game reads. A pending dialog is only noted; ShowPendingDialog turns dialogPending_ into
 * showRequested_ and brings up the screen. Either answer goes through OnAnswer, which clears both
 * flags.
 */
#include "game/services/terms/terms_service.hpp"

#include "base/log.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "framework/game/game.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace game {
namespace {

constexpr bool kPreCoppa = false;
constexpr int kComplianceLevel = 3;

}  // namespace

void TermsService::Initialize() {
    if (platform_) return;
    platform_ = PlatformFactory::Current().terms.Create();
    if (!platform_) return;
    LogInfo("The terms and the age gate are starting");

    lifetime_ += platform_->PendingDialog.Subscribe(std::bind_front(&TermsService::OnDialogPending, this));
    lifetime_ += platform_->CriteriaMet.Subscribe(std::bind_front(&TermsService::OnCriteriaMet, this));
    lifetime_ += platform_->CriteriaNotMet.Subscribe(std::bind_front(&TermsService::OnCriteriaNotMet, this));
    lifetime_ += GetGame().Activated.Subscribe(std::bind_front(&TermsService::OnGameActivated, this));
    // Started last, so that an event raised inside the call finds its handler.
    platform_->Start(kPreCoppa, kComplianceLevel);
}

void TermsService::Dispose() {
    lifetime_.Clear();
    // platform_ is emptied before Close, so code that runs inside the call already sees
    // HasPlatform as false.
    if (const auto platform = std::move(platform_)) platform->Close();
}

void TermsService::ShowPendingDialog() {
    if (!platform_) return;
    // The flag is taken as it is read, so a second call fails until a dialog is pending again.
    if (!std::exchange(dialogPending_, false)) return DebugFail("No terms dialog is pending");
    showRequested_ = true;
    ShowTermsScreen();
}

void TermsService::ShowTermsScreen() {
    LogInfo("Showing the terms");
    if (platform_) platform_->ShowTermsScreen();
}

void TermsService::OnDialogPending() {
    LogInfo("The terms dialog is pending");
    dialogPending_ = true;
}

void TermsService::OnCriteriaMet() {
    LogInfo("The age criteria are met");
    OnAnswer(true);
    // Announced from the scheduler and not inside the platform's raise, after OnAnswer has set the
    // flags.
    lifetime_ +=
        EngineServices::Scheduler->After(TimeSpan::Zero(), [] { GameManager::Instance->RaiseChanged(); });
}

void TermsService::OnCriteriaNotMet() {
    LogInfo("The age criteria are not met");
    OnAnswer(false);
}

// The player left the game while the terms screen was up.
void TermsService::OnGameActivated() {
    // Repeated at each activation until an answer clears the flag.
    if (showRequested_) ShowTermsScreen();
}

void TermsService::OnAnswer(bool criteriaMet) {
    criteriaMet_ = criteriaMet;
    dialogHandled_ = true;
    dialogPending_ = false;  // the server may have lifted the need for it, and nothing would answer it then
    showRequested_ = false;
}

}  // namespace game
