/*
 * Reaches the desktop through SDL and the environment's variables. Locales, addresses and message
 * boxes depend on HasDesktop, while HasDisplayBeforeStart and ShowPictureWindow need no
 * GamePlatform and so work before there is one. A message goes first to the function stored by
 * SetMessageWindow and falls back to SDL's own box. SDL failures are logged here rather than
 * thrown.
 */
#include "framework/game/desktop.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/log.hpp"
#include "base/strings.hpp"
#include "framework/game/game_platform.hpp"

namespace framework::Desktop {
namespace {

// Also false while there is no platform, so callers need no null check of their own.
bool HasDesktop() {
    return GamePlatform::Instance && !GamePlatform::Instance->GetOptions().headless;
}

// The scheme is compared in lower case, so "HTTPS" passes too. One control character, such as a
// line break, refuses the whole address. Bytes are taken as unsigned because those of UTF-8 text
// above 127 could otherwise be negative and fall below the space.
bool IsSafeToOpen(std::string_view url) {
    constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};
    const std::string lowered = ToLower(url);
    return std::ranges::any_of(kSchemes,
                               [&](std::string_view scheme) { return lowered.starts_with(scheme); }) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}

/// "zh_TW.UTF-8@euro" as "zh-TW"; empty for "C", "POSIX" and their variants such as "C.UTF-8".
std::string ToCultureName(std::string_view locale) {
    // With neither mark in the name, find_first_of gives npos and the whole name is kept.
    // "C.UTF-8" becomes "C" and is dropped by the next test.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    return ReplaceAll(locale, "_", "-");
}

/// SDL hands an address to xdg-open, and reports success even where there is no such program.
bool HasUrlOpener() {
    const char* path = std::getenv("PATH");
    for (const std::string_view folder : Split(path ? path : "", ":")) {
        // An empty entry in PATH stands for the working directory by convention; it is not
        // searched here.
        if (folder.empty()) continue;
        const std::string program = std::string(folder) + "/xdg-open";
        if (access(program.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Made on first use, so it can be set whatever order static objects are built in.
MessageWindow& GetMessageWindow() {
    static MessageWindow show;
    return show;
}

void ShowWindowSystemMessageBox(const std::string& title, const std::string& message,
                                const std::string& button) {
    // With both flags, Enter and Escape each press the only button. The structures borrow the
    // strings' characters, which stay valid because SDL_ShowMessageBox returns only after the box
    // is closed.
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
    // A string_view must not be made from a null pointer, so an unset variable reads as an empty
    // one. The views copy nothing: what getVariable returns has to stay valid while they are in
    // use.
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
    // With LANGUAGE "de:en_US:de" and LANG "en_US.UTF-8" the result is "de", "en-US": add skips
    // the second "de", and then the primary language because the list already has it.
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
    // Comes before the desktop check, so a refused address is logged even when headless. The
    // warning leaves the address itself out.
    if (!IsSafeToOpen(url)) {
        LogWarning("Refused to open an address that is not http, https or mailto.");
        return false;
    }
    if (!HasDesktop()) return false;
    if (!HasUrlOpener()) {
        LogWarning("There is no program on this desktop to open addresses with.");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    LogWarning("The desktop could not open an address: {}", SDL_GetError());
    return false;
}

void SetMessageWindow(MessageWindow show) {
    GetMessageWindow() = std::move(show);
}

void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button) {
    if (!HasDesktop()) return;
    const MessageWindow& show = GetMessageWindow();
    // Tested for being empty first, since calling an empty std::function throws.
    if (show && show(title, message, button)) return;
    ShowWindowSystemMessageBox(title, message, button);
}

bool HasDisplayBeforeStart(bool headless) {
    return !headless && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

bool ShowPictureWindow(const std::string& title, const Image& picture, const Rectangle& button) {
    // SDL counts how often a subsystem is started, so the matching quit at the end leaves video
    // running for anyone who had already started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogWarning("Cannot open a window: {}", SDL_GetError());
        return false;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          picture.width, picture.height, SDL_WINDOW_SHOWN);
    // Each step is tried only if the one before it worked, so the texture alone tells whether all
    // three did.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                   picture.width, picture.height)
                               : nullptr;
    const bool opened = texture != nullptr;
    if (!opened) LogWarning("Cannot open a window: {}", SDL_GetError());
    if (opened) {
        // The last argument is the length of a row in bytes. RGBA32 has four bytes to a pixel, so
        // a picture 640 wide needs 2560, and Color has to match that layout.
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(),
                          picture.width * static_cast<int>(sizeof(Color)));
        SDL_RaiseWindow(window);
        bool closed = false;
        // Draws again after each event, which also repaints a window that had been covered, and
        // sleeps in SDL_WaitEvent in between.
        while (!closed) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            SDL_Event event;
            // A failed wait ends the loop instead of spinning; the result is still true, as the
            // window did open.
            if (SDL_WaitEvent(&event) == 0) break;
            switch (event.type) {
                case SDL_QUIT: closed = true; break;
                case SDL_WINDOWEVENT: closed = event.window.event == SDL_WINDOWEVENT_CLOSE; break;
                case SDL_KEYDOWN: {
                    const SDL_Keycode key = event.key.keysym.sym;
                    closed =
                        key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
                    break;
                }
                case SDL_MOUSEBUTTONUP:
                    // The window is created at the picture's size, so the mouse position is
                    // compared with the button directly.
                    closed = event.button.button == SDL_BUTTON_LEFT &&
                             button.Contains(Point{event.button.x, event.button.y});
                    break;
                default: break;
            }
        }
    }
    // Goes in reverse order of creation: destroying the renderer frees its textures too, so the
    // texture must go first.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return opened;
}

}  // namespace framework::Desktop
