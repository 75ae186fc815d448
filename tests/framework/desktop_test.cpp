/*
 * Checks the desktop services: reading the language from environment variables, showing a picture
 * in a window until it is dismissed, and passing messages to a window the game supplies. The
 * variables come from a table through a lookup function, so the real environment plays no part.
 * The picture window blocks its caller, which is why a second thread plays the user.
 */
#include "framework/game/desktop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/game/game_platform.hpp"

namespace framework {
namespace {

TEST(Desktop, ReadsTheLocaleAsMessageCataloguesDo) {
    using Variables = std::map<std::string, std::string>;
    using Names = std::vector<std::string>;
    // LC_ALL comes before LC_MESSAGES and that before LANG, with empty values skipped. The
    // LANGUAGE list replaces the result, but only if a locale other than C or POSIX is set.
    // Encoding and modifier are cut off and the underscore becomes a hyphen:
    // "ca_ES.UTF-8@valencia" gives "ca-ES". The empty entry in "pt_BR:pt::en_US" is dropped.
    const struct {
        Variables variables;
        Names locales;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, {}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
        {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"zh-TW"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.eucJP"}, {"LANG", "de_DE"}}, {"ja-JP"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt::en_US"}}, {"pt-BR", "pt", "en-US"}},
        {{{"LANG", "ca_ES.UTF-8@valencia"}}, {"ca-ES"}},
        {{{"LANGUAGE", "fr"}}, {}},
    };
    for (const auto& c : cases) {
        // Answers like getenv, with null for a variable that is not set. The pointer leads into
        // the table, which outlives the call.
        const auto get = [&](const char* name) {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(Desktop::ReadLocaleVariables(get), c.locales)
            << (c.variables.empty() ? "nothing set" : c.variables.begin()->second);
    }
}

/// Presses a mouse button and lets it go at a point of the window, as the player would.
void PushClick(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST(Desktop, APictureWindowClosesOnItsButtonOrAKeyButNotOnAClickBesideTheButton) {
    using namespace std::chrono_literals;
    const Image picture(200, 100, Color(238, 240, 244));
    // Spans x from 60 to 140 and y from 50 to 90, so (100, 70) is its centre and (10, 10) lies
    // well outside.
    const Rectangle button{60, 50, 80, 40};
    const struct {
        const char* way;
        std::function<void()> close;
    } cases[] = {
        {"its button", [] { PushClick(100, 70); }},
        {"Enter", [] { PushKey(SDLK_RETURN); }},
        {"Escape", [] { PushKey(SDLK_ESCAPE); }},
    };
    for (const auto& c : cases) {
        std::atomic<bool> closing = false;
        std::thread player([&] {
            // Time for the window to open. The click beside the button then gets 200 ms in which
            // it could wrongly close the window.
            std::this_thread::sleep_for(300ms);
            PushClick(10, 10);
            std::this_thread::sleep_for(200ms);
            // Set before the closing input is sent, so it is still false if the window went away
            // too soon.
            closing = true;
            c.close();
        });
        EXPECT_TRUE(Desktop::ShowPictureWindow("Brellivantor", picture, button)) << c.way;
        EXPECT_TRUE(closing) << c.way << ": it closed before it was asked to";
        player.join();
    }
}

TEST(Desktop, AMessageGoesToTheGamesOwnWindowAndNowhereWhenHeadless) {
    std::vector<std::string> shown;
    Desktop::SetMessageWindow(
        [&](const std::string& title, const std::string& message, const std::string& button) {
            shown.push_back(title + " / " + message + " / " + button);
            return true;
        });
    for (const bool headless : {true, false}) {
        const GamePlatform platform({.size = {64, 64}, .headless = headless, .sound = false});
        Desktop::ShowMessageBox("Brellivantor cannot start", "a file is missing", "OK");
    }
    // The callback refers to the local vector, so it must not stay registered after the test.
    Desktop::SetMessageWindow({});
    // One entry from two rounds: the headless one showed nothing.
    EXPECT_EQ(shown, std::vector<std::string>{"Brellivantor cannot start / a file is missing / OK"});
}

}  // namespace
}  // namespace framework
