#include "framework/game/desktop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/log.hpp"
#include "base/strings.hpp"
#include "framework/game/game_platform.hpp"

namespace framework::Desktop {
namespace {

bool HasDesktop() {
    return GamePlatform::Instance && !GamePlatform::Instance->GetOptions().headless;
}

bool IsSafeToOpen(std::string_view url) {
    constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};
    const std::string lowered = ToLower(url);
    return std::ranges::any_of(kSchemes,
                               [&](std::string_view scheme) { return lowered.starts_with(scheme); }) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}

/// "zh_TW.UTF-8@euro" as "zh-TW"; empty for "C", "POSIX" and their variants such as "C.UTF-8".
std::string ToCultureName(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    return ReplaceAll(locale, "_", "-");
}

void ShowWindowSystemMessageBox(const std::string& title, const std::string& message,
                                const std::string& button) {
    const SDL_MessageBoxButtonData buttonData{
        .flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
        .text = button.c_str(),
    };
    const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_ERROR,
                                 .title = title.c_str(),
                                 .message = message.c_str(),
                                 .numbuttons = 1,
                                 .buttons = &buttonData};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) LogWarning("Cannot show a message box: {}", SDL_GetError());
}

}  // namespace

std::vector<std::string> GetPreferredLocales() {
    if (!HasDesktop()) return {};
    return ReadLocaleVariables([](const char* name) { return std::getenv(name); });
}

std::vector<std::string> ReadLocaleVariables(const std::function<const char*(const char*)>& getVariable) {
    const auto read = [&](const char* name) {
        const char* value = getVariable(name);
        return std::string_view(value ? value : "");
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = read(name);
        if (!locale.empty()) break;
    }
    const std::string primary = ToCultureName(locale);
    if (primary.empty()) return {};

    std::vector<std::string> names;
    const auto add = [&](std::string name) {
        if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    };
    for (const std::string_view language : Split(read("LANGUAGE"), ":")) add(ToCultureName(language));
    add(primary);
    return names;
}

bool SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    LogWarning("Cannot copy to the clipboard: {}", SDL_GetError());
    return false;
}

bool OpenUrl(const std::string& url) {
    if (!IsSafeToOpen(url)) {
        LogWarning("Refused to open an address that is not http, https or mailto.");
        return false;
    }
    if (!HasDesktop()) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    LogWarning("The desktop could not open an address: {}", SDL_GetError());
    return false;
}

void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button) {
    if (HasDesktop()) ShowWindowSystemMessageBox(title, message, button);
}

void ShowMessageBoxBeforeStart(bool headless, const std::string& title, const std::string& message,
                               const std::string& button) {
    // The window system's box needs no initialised video, only a display.
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!headless && hasDisplay) ShowWindowSystemMessageBox(title, message, button);
}

}  // namespace framework::Desktop
