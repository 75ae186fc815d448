/*
 * Lays a dimmed button over the screen, with a caption and a line of cycling dots below it. Frames
 * are followed only from Shown to Hidden, and their elapsed times add up in sinceChange_ until the
 * next text is due.
 */
#include "game/ui/overlays/menu_loading_popup.hpp"

#include <array>

#include "game/services/frame_tick_service.hpp"
#include "game/ui/style/backdrop.hpp"

namespace game {
namespace {

constexpr float kDim = 0.8f;
constexpr TimeSpan kChangeInterval = TimeSpan::FromMilliseconds(500);
constexpr std::array kCyclingTexts = {".", "..", "..."};

}  // namespace

MenuLoadingPopup::MenuLoadingPopup() : ImageButton("MenuLoadingPopup") {
    CoverScreen(*this, kDim);
    SetPlaysPressSound(false);

    const auto caption = AddLabel(*this, "Loading"_text, CentredIn(*this));
    cyclingLabel_ =
        AddRawLabel(*this, kCyclingTexts.front(), TopCentre(GetWidth() / 2, caption->GetBottom()));
    SetVisible(false);
    lifetime_ += Shown.Subscribe([this] { OnShown(); });
    lifetime_ += Hidden.Subscribe([this] { frames_ = {}; });
}

void MenuLoadingPopup::OnShown() {
    index_ = 0;
    sinceChange_ = {};
    frames_ =
        FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { OnFrame(time.elapsed); });
}

void MenuLoadingPopup::OnFrame(TimeSpan elapsed) {
    sinceChange_ += elapsed;
    // Exactly 500 ms is not yet enough, and the excess is dropped: with frames of 200 ms the text
    // changes at 600 ms and counts from zero again.
    if (sinceChange_ <= kChangeInterval) return;
    sinceChange_ = {};
    index_ = (index_ + 1) % kCyclingTexts.size();
    cyclingLabel_->SetRawText(kCyclingTexts[index_]);
}

}  // namespace game
