/*
 * Covers the screen with a dimmed backdrop, a tap button of the same size and a centred text. A
 * tap and the back key both end in OnTapped, which closes the screen only once AllowCloseByTap has
 * been called. While the screen is shown with dots, a timer rewrites the label from text_, which
 * is stored without dots so that they don't pile up.
 */
#include "game/ui/overlays/loading_screen.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/text/waiting_dots.hpp"

namespace game {
namespace {

constexpr float kDim = 0.5f;
constexpr float kTextShare = 0.8f;

}  // namespace

LoadingScreen::LoadingScreen(std::string_view textKey, bool animateDots)
    : UiElement("LoadingScreen"), animateDots_(animateDots) {
    CoverScreen(*this, kDim);

    tapArea_ = Add<ImageButton>("LoadingTapArea");
    tapArea_->SetSize(GetSize());
    tapArea_->SetPlaysPressSound(false);
    lifetime_ += tapArea_->Click.Subscribe([this] { OnTapped(); });

    label_ = AddLabel(*this, {}, CentredIn(*this),
                      {UiStyle::ValueFont, Color::White, GetWidth() * kTextShare, GetHeight()});
    SetText(textKey);
}

void LoadingScreen::SetText(std::string_view textKey) {
    text_ = Translate(textKey);
    label_->SetRawText(text_);
}

void LoadingScreen::Show() {
    UiElement::Show();
    if (!animateDots_) return;
    // Draws the dots at once, without relying on when the timer first fires.
    TickDots();
    dotsTimer_ = EngineServices::Scheduler->Every(kDotsInterval, [this] { TickDots(); });
}

void LoadingScreen::Hide() {
    StopDots();
    UiElement::Hide();
}

bool LoadingScreen::HandleBack() {
    // Returns true even when the screen may not be closed, so the key counts as handled.
    tapArea_->PerformClick();
    return true;
}

void LoadingScreen::OnTapped() {
    if (!closable_) return;
    EngineServices::UiHost->Close(this);
    ClosedByTap.Raise();
}

void LoadingScreen::TickDots() {
    if (GetParent() && IsVisible()) label_->SetRawText(text_ + "\n" + NextDots(dotCount_));
}

}  // namespace game
