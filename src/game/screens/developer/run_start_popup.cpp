/*
 * Lets the user pick a level and a server, and keeps one opponent request running for that pair.
 * Showing the popup or clicking a setting goes through Restart, which drops the running request,
 * rewrites the button texts and starts a new one. The coroutine reports into the status line and
 * enables Start once a target has arrived. Hiding the popup stops the request.
 */
#include "game/screens/developer/run_start_popup.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/cancellation.hpp"
#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/screens/menu/enter_race.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/services/game_service_player.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kSize{680, 400};
constexpr Vector2 kSettingSize{300, 64};
constexpr float kGap = 16;

// Takes the first option as the free race, so the list of options must not be empty.
const RunChoice& GetFreeChoice() {
    return LevelRunManager::Instance->GetOptions().front();
}

}  // namespace

RunStartPopup::RunStartPopup() : DialogPopup("RunStartPopup", "Start a race", kSize) {
    levelButton_ =
        AddSetting("RaceLevel", [this] { levelNumber_ = levelNumber_ % GetFreeChoice().levelCount + 1; });
    serverButton_ = AddSetting("Server", [] {
        LevelRunManager::Instance->SetMode(!LevelRunManager::Instance->IsAlternateServer());
    });
    UiElement& body = GetBody();
    ArrangeRow({levelButton_, serverButton_}, kGap, TopCentre(body.GetWidth() / 2, 0));
    bodyGrid_ = {{levelButton_, serverButton_}};
    const float statusHeight = body.GetHeight() - kSettingSize.y;
    status_ = AddLabel(body, "", Centred(body.GetWidth() / 2, kSettingSize.y + statusHeight / 2),
                       {UiStyle::LabelFont, UiStyle::TextColor, body.GetWidth(), statusHeight});

    const auto start = [this] {
        // Disabled before the race is entered, so that a second click does not enter it again.
        GetLastButton().SetEnabled(false);
        EnterRace(GetFreeChoice(), levelNumber_);
    };
    SetButtons({CloseButton(), {"Start"_text, "Start", start, true}});
    lifetime_ += Shown.Subscribe([this] { Restart(); });
    lifetime_ += Hidden.Subscribe([this] { StopRequest(); });
}

std::shared_ptr<TextButton> RunStartPopup::AddSetting(const char* name, std::function<void()> change) {
    auto button = GetBody().AddChild(
        UiStyle::CreateBlueTextButtonSized(name, UiStyle::CaptionFont, kSettingSize.x, kSettingSize.y, name));
    lifetime_ += button->Click.Subscribe([this, change = std::move(change)] {
        // The setting changes first, because Restart reads it for the button texts and for the new
        // request.
        change();
        Restart();
    });
    return button;
}

void RunStartPopup::Restart() {
    StopRequest();
    levelButton_->SetRawText(FormatText("Level {0}", levelNumber_));
    serverButton_->SetRawText(LevelRunManager::Instance->IsAlternateServer() ? "Test server" : "Main server");
    request_ = RequestAsync(cancellation_.GetToken());
}

void RunStartPopup::StopRequest() {
    request_.Reset();
    // A fresh source takes the member's place before the old one is cancelled. The next request
    // thus gets a token that is not cancelled yet.
    std::exchange(cancellation_, {}).Cancel();
}

Task<> RunStartPopup::RequestAsync(CancellationToken token) {
    status_->SetRawText("Asking for a drive…");
    // Start stays off while the request runs, and also after a failure, until a later request
    // succeeds.
    GetLastButton().SetEnabled(false);
    // Subscribed before the request is made, so that no change of opponent during it is missed.
    // The subscription is a local of the coroutine and ends with it.
    const Subscription named = LevelRunManager::Instance->OpponentChanged.Subscribe(
        [this](const GameServicePlayerPtr&, const std::string& car) {
            status_->SetRawText("An opponent in " + car);
        });

    const Task<RequestResult> request = RequestOpponentAsync(GetFreeChoice(), levelNumber_, token);
    const RequestResult result = co_await request;
    if (result.value) {
        const GameServicePlayerPtr& opponent = LevelRunManager::Instance->GetOpponent();
        // Two cases count as alone: the target is the empty one, or no opponent is set. The second
        // also keeps GetDisplayName below from being called on null.
        const bool alone = result.value == LevelRunManager::Instance->GetEmptyTarget() || !opponent;
        status_->SetRawText(alone ? "Ready, without an opponent"
                                  : "Ready to race " + opponent->GetDisplayName());
        GetLastButton().SetEnabled(true);
        co_return;
    }
    status_->SetRawText(result.message.empty() ? "The request failed" : result.message);
    // A cancelled request comes from a changed setting or a hidden popup, so it opens no failure
    // message.
    if (!token.IsCancellationRequested()) ShowOpponentFailure(result);
}

}  // namespace game
