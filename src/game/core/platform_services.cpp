/*
 * Passes clipboard, message box, clock and hashing requests on to the desktop and base helpers;
 * the device name is a constant, and no state is kept here.
 */
#include "game/core/platform_services.hpp"

#include "base/calendar.hpp"
#include "base/encoding.hpp"
#include "framework/game/desktop.hpp"
#include "game/prelude.hpp"

namespace game {

std::string PlatformServices::GetDeviceName() {
    return "Linux";
}

bool PlatformServices::CopyText(const std::string& text) {
    return Desktop::SetClipboardText(text);
}

void PlatformServices::ShowMessage(const std::string& title, const std::string& message) {
    Desktop::ShowMessageBox(title, message, "OK");  // untranslated: the strings may be what failed to load
}

double PlatformServices::GetUnixTime() {
    return Calendar::UtcNow().ToUnixSeconds();
}

// Hashes the bytes as they come, so "A" and "a" give different digests.
std::string PlatformServices::Digest(std::string_view text) {
    return ToHex(Md5(text));
}

}  // namespace game
