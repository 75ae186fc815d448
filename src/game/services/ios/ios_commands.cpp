#include "game/services/ios/ios_commands.hpp"

#include "engine/text/localization_manager.hpp"
#include "game/prelude.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace game {

bool IOSCommands::OpenUrl(const std::string& url) {
    return host::Host::Instance->OpenUrl(url);
}

void IOSCommands::ShowAlert(AlertRequest request) {
    std::vector<std::string> buttons = {Translate(request.firstButtonKey)};
    if (request.hasSecondButton) buttons.push_back(Translate(request.secondButtonKey));
    host::Host::Instance->GetModals().Present(
        host::CreateAlert({}, std::move(request.message), std::move(buttons), std::move(request.onButton)));
}

}  // namespace game
