#pragma once

#include <string>
#include <string_view>

namespace game {

/// Small questions to the machine that the game runs on.
class PlatformServices {
public:
    /// The kind of device, as servers are told.
    static std::string GetDeviceName();
    /// Puts a text on the clipboard.
    static bool CopyText(const std::string& text);
    /// The system's own message box, for when the game cannot draw an alert.
    static void ShowMessage(const std::string& title, const std::string& message);
    /// Seconds since 1970, in UTC.
    static double GetUnixTime();

    /// The MD5 digest of a UTF-8 text, as 32 lower-case hexadecimal digits.
    static std::string Digest(std::string_view text);
};

}  // namespace game
