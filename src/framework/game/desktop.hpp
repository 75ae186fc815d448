#pragma once

#include <string>
#include <vector>

/// Small services of the desktop. On a headless platform they touch nothing outside the process.
namespace framework::Desktop {

/// The player's languages, best first, written "en-US" or "en". Empty when none is set, and when headless.
std::vector<std::string> GetPreferredLocales();

std::string GetClipboardText();
bool SetClipboardText(const std::string& text);

/// Hands an http, https or mailto address to the desktop, never through a shell. False for any other address
/// and when the desktop refuses.
bool OpenUrl(const std::string& url);

/// The window system's own message box, for when the game cannot draw one. Returns when it is dismissed.
void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button);

}  // namespace framework::Desktop
