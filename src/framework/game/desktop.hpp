#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/image.hpp"
#include "framework/math/rectangle.hpp"

/// Small services of the desktop. On a headless platform they touch nothing outside the process.
namespace framework::Desktop {

/// The player's languages, best first, written "en-US" or "en". Empty when none is set, when the locale is
/// "C" or "POSIX", and when headless.
std::vector<std::string> GetPreferredLocales();

/// The same from the environment's variables, read as the usual message catalogues read them: the locale is
/// the first of LC_ALL, LC_MESSAGES and LANG that is set, and unless it is "C" or "POSIX", LANGUAGE's list of
/// languages comes before it. "zh_TW.UTF-8@euro" is written "zh-TW".
std::vector<std::string> ReadLocaleVariables(const std::function<const char*(const char*)>& getVariable);

bool SetClipboardText(const std::string& text);

/// Hands an http, https or mailto address to the desktop, never through a shell. False for any other address
/// when the desktop has no program to open addresses with, and when it refuses.
bool OpenUrl(const std::string& url);

/// Shows a message in a window that the game draws itself, such as the picture window below. True once the
/// player has closed it; false when no window could be opened.
using MessageWindow =
    std::function<bool(const std::string& title, const std::string& message, const std::string& button)>;

/// What ShowMessageBox shows its message with first. Empty, as at the start, leaves it to the window system.
void SetMessageWindow(MessageWindow show);

/// A message in a window of its own, for when the game cannot show it on its screen: in the window set by
/// SetMessageWindow, or in the window system's box where none is set or it could not open. The window
/// system's box may need a helper program or fonts that a bare display lacks, and then shows nothing. Returns
/// when it is dismissed; does nothing when headless.
void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button);

/// Whether there is a display to show a window on, before there is a platform: a game started from the
/// desktop has no terminal to say why it could not start.
bool HasDisplayBeforeStart(bool headless);

/// A picture in a window of its own, for a game that could not start. The window system's own box may need a
/// helper program or fonts that a bare display lacks; this needs only the display. Returns once the window is
/// closed: by a click inside `button`, Enter, Escape or its close box. False when no window could be opened.
bool ShowPictureWindow(const std::string& title, const Image& picture, const Rectangle& button);

}  // namespace framework::Desktop
