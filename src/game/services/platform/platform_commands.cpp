#include "game/services/platform/platform_commands.hpp"

#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/service_settings.hpp"

namespace game {

PlatformCommands::PlatformCommands()
    : platform_(PlatformFactory::Current().commands.Create()),
      nextButtons_(std::make_shared<AlertButtons>()) {}

void PlatformCommands::ShowAlert(std::string message, bool hasSecondButton, std::string firstKey,
                                 std::string secondKey) {
    LogInfo("Alert: {}", message);
    // A fresh pair takes its place at once, so handlers subscribed from here on belong to the
    // following alert.
    std::shared_ptr<AlertButtons> buttons = std::exchange(nextButtons_, std::make_shared<AlertButtons>());
    shownButtons_ = buttons;
    // The callback owns the pair and shownButtons_ only watches it, so the pair lives as long as
    // the callback does.
    auto answer = [buttons = std::move(buttons)](int index) { Answer(*buttons, index); };
    if (platform_) {
        platform_->ShowAlert({std::move(message), hasSecondButton, std::move(firstKey), std::move(secondKey),
                              std::move(answer)});
    } else {
        // Posted rather than called, so that the handlers run after ShowAlert has returned, as
        // with a real alert. The last button has index 1 when there are two and 0 when there is
        // one.
        MainThread::Keep(MainThread::Post([answer, hasSecondButton] { answer(hasSecondButton ? 1 : 0); }));
    }
}

void PlatformCommands::OnAlertFirstButton() {
    if (const auto buttons = shownButtons_.lock()) Answer(*buttons, 0);
}

void PlatformCommands::OnAlertSecondButton() {
    if (const auto buttons = shownButtons_.lock()) Answer(*buttons, 1);
}

// An alert is answered once: its handlers go with the first answer.
void PlatformCommands::Answer(AlertButtons& buttons, int index) {
    (index == 0 ? buttons.first : buttons.second).Raise();
    buttons.first.Clear();
    buttons.second.Clear();
}

Task<bool> PlatformCommands::AskAsync(std::string message) {
    const TaskSource<bool> answer;
    // Both subscriptions must precede ShowAlert, which swaps the pair. The handlers refer to a
    // local of this coroutine, which stays alive until the answer has come.
    const Subscription yes = AlertFirstButton().Subscribe([&answer] { answer.SetResult(true); });
    const Subscription no = AlertSecondButton().Subscribe([&answer] { answer.SetResult(false); });
    ShowAlert(std::move(message), true, kYesKey, kNoKey);
    const Task<bool> answered = answer.GetTask();
    co_return co_await answered;
}

bool PlatformCommands::OpenUrl(const std::string& url) {
    return platform_ && platform_->OpenUrl(url);
}

std::string PlatformCommands::GetStorePageUrl() {
    return ServiceSettings::GetStorePageUrl();
}

int PlatformCommands::GetDeviceKind() const {
    return platform_ ? platform_->GetDeviceKind() : 0;
}

}  // namespace game
