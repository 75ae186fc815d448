/*
 * Bridges the choice of a race and its start. Showing the popup runs SetUp, which starts a short
 * timer; the timer runs Reveal, which either takes the default opponent or starts an asynchronous
 * search. Both paths lead to SetCanStart(true), and only then can Start enter the race. The
 * settings are shared with the screen that makes the choice, so the choice has to be set before
 * the popup is shown. Hiding cancels the search, whereas Release lets it go on.
 */
#include "game/screens/race_menu/item_reveal_popup.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/cancellation.hpp"
#include "base/content_names.hpp"
#include "base/log.hpp"
#include "base/task.hpp"
#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/physics/replay/path_recording.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/menu/enter_race.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/game_service_player.hpp"
#include "game/services/player_identity_service.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/cards/item_card_widget.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

/// The search is seen to begin before it can end.
constexpr TimeSpan kRevealDelay = TimeSpan::FromMilliseconds(900);
/// The backdrop is a screen of its own here.
constexpr float kDim = 1;
// Units.
constexpr float kCardOffset = 230;
constexpr float kCardsRise = 20;
constexpr float kTitleY = 50;
constexpr float kTextWidth = 680;
constexpr float kGap = 14;

/// The car of the drive that comes with the game; none when it cannot be read, which the race will report.
std::string GetDefaultDriveCar() {
    try {
        return ReplayRecorder::LoadDefaultRecording()->carName;
    } catch (const std::runtime_error&) {
        return {};
    }
}

}  // namespace

ItemRevealPopup::ItemRevealPopup(std::shared_ptr<RunSettings> settings)
    : PopupBase("ItemRevealPopup", kDim), settings_(std::move(settings)) {
    const Vector2 centre{GetWidth() / 2, GetHeight() / 2 - kCardsRise};
    // Nothing has been added here yet, so the first child is the one PopupBase made. This has to
    // find it there.
    GetChildren().front()->SetColor(UiStyle::ScreenBackgroundColor);
    title_ = AddLabel(*this, "Race"_text, Centred(centre.x, kTitleY),
                      {UiStyle::TitleFont, Color::White, kTextWidth});
    player_ = AddAt(*this, std::make_shared<ItemCardWidget>(false, false),
                    Centred(centre.x - kCardOffset, centre.y));
    opponent_ = AddAt(*this, std::make_shared<ItemCardWidget>(true, false),
                      Centred(centre.x + kCardOffset, centre.y));
    AddImage(*this, "race_versus"_region, Centred(centre));
    start_ = AddAt(*this, UiStyle::CreateGreenTextButton("Start"_text, UiStyle::TitleFont, "Start"),
                   BottomCentre(centre.x, GetHeight() - UiStyle::ListMargin));
    // The status line is centred between the bottom of the player's card and the top of the start
    // button, so both must have been placed already.
    status_ = AddLabel(*this, "", Centred(centre.x, (player_->GetBottom() + start_->GetY()) / 2),
                       {UiStyle::LabelFont, Color::White, GetWidth() - 2 * kGap});
    back_ = AddAt(*this, UiStyle::CreateTabButton(), {UiStyle::CornerButtonPosition});

    lifetime_ += start_->Click.Subscribe([this] { Start(); });
    lifetime_ += back_->Click.Subscribe([this] { RequestClose(); });
    lifetime_ += Shown.Subscribe([this] { SetUp(); });
    lifetime_ += Hidden.Subscribe([this] { Stop(); });
    SetVisible(false);
}

void ItemRevealPopup::SetUp() {
    // Clears what an earlier showing may have left, so timers and hooks never double up.
    Stop();
    SetCanStart(false);
    CarCatalogEntry& car = ProfileRoot::Cars().GetSelected();
    player_->SetItem(PlayerIdentityService::Instance->GetCurrent(), car);
    // This is the look without a chosen race; the lines after the null check replace it when there
    // is one.
    opponent_->SetPlaceholder("Opponent"_text, car);
    status_->SetText("Choose a race first"_text);
    const RunChoice* choice = settings_->GetChoice();
    if (!choice) return;

    title_->SetText(choice->name);
    status_->SetText("Looking for an opponent…"_text);
    opponent_->Clear();
    opponent_->ShowRevealed();
    // These hooks live in whileShown_, so the cards are stepped only until Stop or Release clears
    // it.
    whileShown_ += FrameTickService::Instance->Tick.Subscribe([this] {
        player_->Step();
        opponent_->Step();
    });
    // FindOpponentAsync never puts a driver on the card itself. That happens through this event,
    // so the hook is made before the search can begin.
    whileShown_ += LevelRunManager::Instance->OpponentChanged.Subscribe(
        [this](const GameServicePlayerPtr& opponent, const std::string& carId) {
            ShowOpponent(opponent, carId);
        });
    pending_ = EngineServices::Scheduler->After(kRevealDelay, [this] { Reveal(); });
}

void ItemRevealPopup::Reveal() {
    StopPending();
    if (!GameManager::Instance->GetSettings().firstRunPending) {
        // Keeping the task in whileShown_ ties the search to this showing, and the token lets Stop
        // tell it that its result is no longer wanted.
        whileShown_ += FindOpponentAsync(cancellation_.GetToken());
        return;
    }
    // The first race is against a drive that comes with the game, in the car that it was driven in.
    LevelRunManager::Instance->SetDefaultOpponent();
    ShowOpponent(LevelRunManager::Instance->GetOpponent(), GetDefaultDriveCar());
    SetCanStart(true);
}

// The token is taken by value, so the coroutine keeps its own copy across the wait, even after
// Stop has replaced cancellation_.
Task<> ItemRevealPopup::FindOpponentAsync(CancellationToken token) {
    const Task<RequestResult> request =
        RequestOpponentAsync(*settings_->GetChoice(), settings_->GetLevelNumber(), token);
    const RequestResult result = co_await request;
    LogInfo("The search for an opponent ended with status {}: {}", result.status, result.message);
    // By now the popup may be hidden, or shown again for another race, so a cancelled search must
    // not touch the cards or buttons. The log line above is still written for it.
    if (token.IsCancellationRequested()) co_return;
    if (!result.value) {
        ShowOpponentFailure(result);
        RequestClose();
        co_return;
    }
    // The empty target means that no driver was found to race. The race can still start, against
    // the clock, and the card borrows the player's own car.
    if (result.value == LevelRunManager::Instance->GetEmptyTarget()) {
        opponent_->SetPlaceholder("The clock"_text, ProfileRoot::Cars().GetSelected());
    }
    SetCanStart(true);
}

void ItemRevealPopup::ShowOpponent(const GameServicePlayerPtr& opponent, const std::string& carId) {
    CarCatalogEntry* car = ProfileRoot::Cars().FindById(carId);
    // An id that the catalogue does not know falls back to the selected car, so the card always
    // has one to show.
    if (!car) car = &ProfileRoot::Cars().GetSelected();
    if (opponent) {
        opponent_->SetItem(opponent, *car);
        // Not every driver has a photo to wait for.
        opponent_->HideRevealed();
    } else {
        opponent_->SetPlaceholder("Opponent"_text, *car);
    }
}

void ItemRevealPopup::SetCanStart(bool canStart) {
    start_->SetEnabled(canStart);
    start_->SetNormalColor(canStart ? UiStyle::GreenButtonColor : UiStyle::MutedColor);
    // The reward is read from the choice, which is null when SetUp calls this without a chosen
    // race; that call passes false and never gets here. Passing false also leaves the status text
    // as it was.
    if (canStart) {
        status_->SetRawText(
            TranslateFormat("Park first and win gems: {0}"_text, settings_->GetChoice()->GetRewardAmount()));
    }
    // The focus manager belongs to the whole UI, so a hidden popup must not reset it.
    if (IsVisible()) EngineServices::UiHost->GetFocusManager().ResetToLayer();
}

void ItemRevealPopup::Start() {
    // Nothing may be pressed twice, or cancel a race that has been paid for.
    start_->SetEnabled(false);
    back_->SetEnabled(false);
    // The choice can be dereferenced because the start button is enabled only by
    // SetCanStart(true), which is reached only after SetUp has found a choice.
    EnterRace(*settings_->GetChoice(), settings_->GetLevelNumber());
}

void ItemRevealPopup::Stop() {
    StopPending();
    whileShown_.Clear();
    // A cancelled source stays cancelled, so a new one is put in its place for the next search.
    // The swap comes before the Cancel, so anything that runs during the cancellation already sees
    // the new source.
    std::exchange(cancellation_, {}).Cancel();
    opponent_->CancelPictureLoad();
}

void ItemRevealPopup::Release() {
    // Not cancelled: the picture of an opponent may still be on its way, for the race.
    StopPending();
    whileShown_.Clear();
    // From here on the popup no longer reacts to its buttons or to being shown and hidden, so this
    // is for the end of its use, not for closing it.
    lifetime_.Clear();
    player_->Release();
    opponent_->Release();
}

bool ItemRevealPopup::HandleBack() {
    back_->PerformClick();
    return true;
}

FocusGrid ItemRevealPopup::GetGrid() {
    return {{back_}, {start_}};
}

UiElement* ItemRevealPopup::GetFocusedElement() {
    // Start is named even while the search is running and the button is still disabled.
    return start_.get();
}

}  // namespace game
