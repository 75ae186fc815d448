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

    lifetime_ += platform_->PendingDialog.Subscribe([this] { dialogPending_ = true; });
    lifetime_ += platform_->CriteriaMet.Subscribe([this] { OnAnswer(true); });
    lifetime_ += platform_->CriteriaNotMet.Subscribe([this] { OnAnswer(false); });
    lifetime_ += GetGame().Activated.Subscribe([this] {
        if (showRequested_) ShowTermsScreen();
    });
    platform_->Start(kPreCoppa, kComplianceLevel);
}

void TermsService::Dispose() {
    lifetime_.Clear();
    if (const auto platform = std::move(platform_)) platform->Close();
}

void TermsService::ShowPendingDialog() {
    if (!platform_) return;
    if (!std::exchange(dialogPending_, false)) return DebugFail("No terms dialog is pending");
    showRequested_ = true;
    ShowTermsScreen();
}

void TermsService::ShowTermsScreen() {
    LogInfo("Showing the terms");
    if (platform_) platform_->ShowTermsScreen();
}

void TermsService::OnAnswer(bool criteriaMet) {
    LogInfo("The age criteria are {}", criteriaMet ? "met" : "not met");
    criteriaMet_ = criteriaMet;
    dialogHandled_ = true;
    dialogPending_ = false;  // the server may have lifted the need for it, and nothing would answer it then
    showRequested_ = false;
    if (!criteriaMet) return;
    lifetime_ +=
        EngineServices::Scheduler->After(TimeSpan::Zero(), [] { GameManager::Instance->RaiseChanged(); });
}

}  // namespace game
