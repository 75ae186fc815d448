/*
 * Translates SDL scancodes and written names into Keys. Both directions consult one table of
 * special cases first; letters and the digits 1 to 9 are then worked out by arithmetic, and
 * ParseKey falls back on SDL's own names before going through KeyAt.
 */
#include "framework/input/keys.hpp"

#include <SDL.h>

#include <string>

#include "framework/input/key_table.hpp"

namespace framework {
namespace {

struct NamedKey {
    SDL_Scancode scancode;
    Keys key;
    const char* name;
};

// Holds the keys that the arithmetic in KeyAt cannot give. Zero needs a row because SDL places its
// scancode after 9, not before 1. Two scancodes may share a key, as both Enter keys do.
constexpr NamedKey kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, Keys::Back, "Back"},
    {SDL_SCANCODE_AC_BACK, Keys::Back, "Back"},
    {SDL_SCANCODE_TAB, Keys::Tab, "Tab"},
    {SDL_SCANCODE_RETURN, Keys::Enter, "Enter"},
    {SDL_SCANCODE_KP_ENTER, Keys::Enter, "Enter"},
    {SDL_SCANCODE_ESCAPE, Keys::Escape, "Escape"},
    {SDL_SCANCODE_SPACE, Keys::Space, "Space"},
    {SDL_SCANCODE_PAGEUP, Keys::PageUp, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, Keys::PageDown, "PageDown"},
    {SDL_SCANCODE_END, Keys::End, "End"},
    {SDL_SCANCODE_HOME, Keys::Home, "Home"},
    {SDL_SCANCODE_LEFT, Keys::Left, "Left"},
    {SDL_SCANCODE_UP, Keys::Up, "Up"},
    {SDL_SCANCODE_RIGHT, Keys::Right, "Right"},
    {SDL_SCANCODE_DOWN, Keys::Down, "Down"},
    {SDL_SCANCODE_DELETE, Keys::Delete, "Delete"},
    {SDL_SCANCODE_P, Keys::Pause, "Pause"},
    {SDL_SCANCODE_PAUSE, Keys::Pause, "Pause"},
    {SDL_SCANCODE_0, Keys::D0, "0"},
    {SDL_SCANCODE_LSHIFT, Keys::LeftShift, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, Keys::RightShift, "RightShift"},
    {SDL_SCANCODE_LCTRL, Keys::LeftControl, "LeftControl"},
    {SDL_SCANCODE_RCTRL, Keys::RightControl, "RightControl"},
};

}  // namespace

Keys KeyAt(SDL_Scancode scancode) {
    // Has to run before the letter range, or P would come out as 'P', which Keys leaves undefined,
    // instead of Pause.
    for (const NamedKey& named : kNamedKeys) {
        if (named.scancode == scancode) return named.key;
    }
    // SDL numbers the letters consecutively: C is two past A, giving 'A' + 2, which is Keys::C.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Keys>('A' + scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Keys>('1' + scancode - SDL_SCANCODE_1);
    return Keys::None;
}

std::optional<Keys> ParseKey(std::string_view name) {
    // A string_view need not end in a null character, which both SDL calls rely on.
    const std::string terminated(name);
    for (const NamedKey& named : kNamedKeys) {
        if (SDL_strcasecmp(named.name, terminated.c_str()) == 0) return named.key;
    }
    // "w" is in no row, so SDL finds its scancode and KeyAt gives Keys::W. An unknown name becomes
    // SDL_SCANCODE_UNKNOWN, then None, then an empty result.
    const Keys key = KeyAt(SDL_GetScancodeFromName(terminated.c_str()));
    return key == Keys::None ? std::nullopt : std::optional(key);
}

}  // namespace framework
