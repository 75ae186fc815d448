/*
 * Shows one loading screen from Begin to End and lets a tap end the wait once the player has been
 * patient long enough. A set screen_ marks a running wait.
 */
#include "game/screens/popups/purchase_progress_observer.hpp"

#include <memory>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/ui/overlays/loading_screen.hpp"

namespace game {
namespace {

/// How long the player has to wait before they may give up.
constexpr TimeSpan kPatience = TimeSpan::FromSeconds(10);

}  // namespace

void PurchaseProgressObserver::Begin() {
    // A repeated Begin keeps the first screen and its timer.
    if (screen_) return;
    screen_ = std::make_shared<LoadingScreen>("Contacting the store"_text, true);
    screen_->SetName("PurchaseProgress");
    waiting_ += EngineServices::Scheduler->After(kPatience, [this] { screen_->AllowCloseByTap(); });
    waiting_ += screen_->ClosedByTap.Subscribe([this] { OnTappedAway(); });
    EngineServices::UiHost->Show(screen_, true);
}

void PurchaseProgressObserver::End() {
    // The timer's handler uses screen_ unchecked, so it has to go before screen_ is emptied.
    waiting_.Clear();
    if (const auto screen = std::exchange(screen_, nullptr)) DismissPopup(*screen);
}

void PurchaseProgressObserver::OnTappedAway() {
    // The wait is over before Cancelled is raised, so a handler may call Begin again.
    End();
    Cancelled.Raise();
}

}  // namespace game
