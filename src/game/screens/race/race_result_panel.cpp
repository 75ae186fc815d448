/*
 * Shows both racers' times, sends the reward's coins to the winner's card and then offers
 * Continue. Setup fills the cards and prepares the burst, but the coins wait for StartCoins; their
 * completion reveals the button. If the opponent has not finished by the end of the run, frame
 * ticks carry that time on until it reaches the final value. Hiding the panel stops the ticking
 * and releases the cards.
 */
#include "game/screens/race/race_result_panel.hpp"

#include <algorithm>
#include <utility>

#include "base/content_names.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/main_game.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/screens/race/coin_burst.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/ui/cards/side_item_card.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kCardOffset = 96;  // units from the centre line

}  // namespace

RaceResultPanel::RaceResultPanel() : UiElement("RaceResultPanel") {
    CoverScreen(*this, kLightDim);
    const Vector2 centre = GetSize() / 2;
    // The cards' inner edges lie 96 units either side of the centre, leaving a gap of 192 for the
    // picture between them.
    playerCard_ =
        AddAt(*this, std::make_shared<SideItemCard>(true), MiddleRight(centre.x - kCardOffset, centre.y));
    opponentCard_ =
        AddAt(*this, std::make_shared<SideItemCard>(false), MiddleLeft(centre.x + kCardOffset, centre.y));
    continueButton_ =
        AddAt(*this, UiStyle::CreateGreenTextButton("Continue"_text, UiStyle::TitleFont, "Continue"),
              CentreButtonPlace());
    continueButton_->SetVisible(false);
    OnClick(lifetime_, continueButton_, [this] { OnContinue(); });
    AddImage(*this, "versus"_region, Centred(centre));
    lifetime_ += Hidden.Subscribe([this] { Stop(); });
}

RaceResultPanel::~RaceResultPanel() = default;

void RaceResultPanel::Setup(const RunChoice& choice, GameServicePlayerPtr player,
                            GameServicePlayerPtr opponent, const CarCatalogEntry& playerCar,
                            const CarCatalogEntry& opponentCar, TimeSpan runTime, TimeSpan playerTime,
                            TimeSpan opponentTime, bool playerWon) {
    playerWon_ = playerWon;
    playerCard_->Fill(std::move(player), playerCar, playerWon);
    opponentCard_->Fill(std::move(opponent), opponentCar, !playerWon);

    // The running time is counted from here, on top of runTime.
    clockOrigin_ = MainGame::Instance->GetGameTime().total;
    runTime_ = runTime;
    playerTime_ = playerTime;
    opponentTime_ = opponentTime;
    // Needs both times stored, as it compares them.
    ShowPlayerTime();
    tick_.Reset();
    // With a run of 30 s and an opponent's time of 32 s, the clock runs for two more seconds; at
    // 30 s or less the final time is shown at once.
    if (opponentTime > runTime) {
        tick_ =
            FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { OnFrameTick(time); });
        // Puts a time on the card without waiting for the next frame.
        TickNow(MainGame::Instance->GetGameTime());
    } else {
        ShowOpponentTime(opponentTime);
    }

    const SideItemCard& winner = playerWon ? *playerCard_ : *opponentCard_;
    // The winner's distance from the centre, negative for the player's card on the left: in a
    // panel 800 wide, a card centred at 200 gives -200.
    coinBurst_ =
        std::make_unique<CoinBurst>(choice.GetRewardAmount(), winner.GetCentreX() - GetWidth() / 2, *this);
    continueButton_->SetVisible(false);
    lifetime_ += coinBurst_->Completed.Subscribe([this] { OnCoinsDone(); });
}

void RaceResultPanel::TickNow(const GameTime& gameTime) {
    OnFrameTick(gameTime);
}

void RaceResultPanel::OnCoinsDone() {
    ShowContinueButton();
}

void RaceResultPanel::ShowContinueButton() {
    continueButton_->SetVisible(true);
}

void RaceResultPanel::StartCoins() {
    // Does nothing before Setup, and the burst itself ignores a second start.
    if (coinBurst_) coinBurst_->Start();
}

void RaceResultPanel::ShowPlayerTime() {
    // The slower racer's card shows the gap: 32 s against 30 s becomes 2 s, flagged as behind. A
    // zero time for the other racer means there is nothing to compare, and the full time is shown.
    const bool behind = opponentTime_ != TimeSpan::Zero() && playerTime_ > opponentTime_;
    playerCard_->SetTime(behind ? playerTime_ - opponentTime_ : playerTime_, behind);
}

void RaceResultPanel::ShowOpponentTime(TimeSpan time) {
    // Judged by the final time, not the running one, so the flag does not change during the count.
    // With a final 32 s against the player's 30 s, a clock at 31 s shows 1 s.
    const bool behind = playerTime_ != TimeSpan::Zero() && opponentTime_ > playerTime_;
    opponentCard_->SetTime(behind ? time - playerTime_ : time, behind);
}

void RaceResultPanel::OnFrameTick(const GameTime& gameTime) {
    // Capped, so a late frame cannot overshoot: from 30 s, 1.5 s later it reads 31.5 s, and after
    // 3 s it stays at a final 32 s.
    const TimeSpan time = std::min(runTime_ + gameTime.total - clockOrigin_, opponentTime_);
    // The cap makes the two exactly equal at the end, which is when the ticks stop.
    if (time == opponentTime_) tick_.Reset();
    ShowOpponentTime(time);
}

void RaceResultPanel::OnContinue() {
    const bool won = playerWon_;  // the owner may let go of the panel
    ContinueRequested.Raise();
    AudioManager::Instance->Play(won ? SoundNames::kRaceWin : SoundNames::kRaceLose);
}

void RaceResultPanel::Stop() {
    playerCard_->Release();
    opponentCard_->Release();
    // Without this, ticks would go on setting the time of a released card.
    tick_.Reset();
}

bool RaceResultPanel::HandleBack() {
    continueButton_->PerformClick();
    // Back counts as handled whatever the click leads to.
    return true;
}

FocusGrid RaceResultPanel::GetGrid() {
    return {{continueButton_}};
}

UiElement* RaceResultPanel::GetFocusedElement() {
    return continueButton_.get();
}

}  // namespace game
