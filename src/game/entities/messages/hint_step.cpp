/*
 * Puts a clickable element up as a hint and turns taps on it into Completed. A tap that comes too
 * early is dropped, not remembered, so the player has to tap again.
 */
#include "game/entities/messages/hint_step.hpp"

#include <utility>

#include "base/calendar.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_host.hpp"

namespace game {

HintStep::HintStep(std::shared_ptr<ClickableControl> element)
    : element_(std::move(element)), clicks_(element_->Click.Subscribe([this] { OnPopupClicked(); })) {}

HintStep::~HintStep() {
    // The host may be gone before the hint is, and Hide calls through it.
    if (EngineServices::UiHost) Hide();
}

void HintStep::Show() {
    // A repeated call leaves the start time alone.
    if (std::exchange(shown_, true)) return;
    shownAt_ = Calendar::Now();
    EngineServices::UiHost->Show(element_, true);
}

void HintStep::Hide() {
    if (std::exchange(shown_, false)) EngineServices::UiHost->Close(element_);
}

bool HintStep::IsReady() const {
    return Calendar::Now() - shownAt_ >= MinimumShowTime;
}

void HintStep::TryComplete() {
    if (CanComplete()) RaiseCompleted();
}

void HintStep::OnPopupClicked() {
    TryComplete();
}

FocusGrid HintStep::GetFocusGroups() const {
    return {{element_}};
}

}  // namespace game
