/*
 * Opens addresses, shows alerts through the host, and sorts the system into a kind by its kernel's
 * release text.
 */
#include "game/services/ios/ios_commands.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <array>

#include "base/main_thread.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/prelude.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace game {
namespace {

/// The kernels that began each newer kind of system, in ascending order.
constexpr std::array<std::string_view, 3> kMilestoneVersions = {"4", "5", "6"};

}  // namespace

bool IOSCommands::OpenUrl(const std::string& url) {
    return host::Host::Instance->OpenUrl(url);
}

// Built on the main thread, whatever thread asks.
void IOSCommands::ShowAlert(AlertRequest request) {
    // The request moves into the closure, which is `mutable` so that the message and callback can
    // be moved on again. The button texts are translated there too, on the main thread.
    MainThread::PostFromAnyThread([request = std::move(request)]() mutable {
        std::vector<std::string> buttons = {Translate(request.firstButtonKey)};
        if (request.hasSecondButton) buttons.push_back(Translate(request.secondButtonKey));
        host::Host::Instance->GetModals().Present(host::CreateAlert(
            {}, std::move(request.message), std::move(buttons), std::move(request.onButton)));
    });
}

int IOSCommands::GetDeviceKind() const {
    utsname names{};
    // If `uname` fails the text is empty, which sorts before "4" and so gives kind 0.
    return ClassifyVersion(uname(&names) == 0 ? names.release : "");
}

int IOSCommands::ClassifyVersion(std::string_view version) {
    // Finds the first milestone that sorts after the version; its index is the kind. "5.1" is not
    // before "4" or "5" but is before "6", so it gives 2. "6" is before none, so the end is
    // reached and the kind is 3.
    const auto newer = std::ranges::find_if(
        kMilestoneVersions, [version](std::string_view milestone) { return version < milestone; });
    return static_cast<int>(newer - kMilestoneVersions.begin());
}

}  // namespace game
