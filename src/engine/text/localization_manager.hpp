#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/event.hpp"
#include "base/format_text.hpp"
#include "engine/prelude.hpp"
#include "engine/text/language_info.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

class Logger;

/// Knows the game's languages, picks the current one and translates texts into it.
/// The keys are the English texts, so English loads nothing and whatever lacks a translation stays English.
class LocalizationManager : public GameComponent {
public:
    /// Asks for the language of the player's desktop.
    static constexpr int kAutomatic = 0;
    static constexpr int kBaseLanguage = 1;
    static constexpr int kLanguageCount = 14;

    /// A culture name cut at its first hyphen.
    struct CultureParts {
        std::string language;
        std::string region;
    };

    explicit LocalizationManager(Game& game);

    /// Raised by `SetLanguage`, also when the language is the same as before.
    Event<> LanguageChanged;

    /// Reads a language's texts from the strings file. A language that is unknown or that the file does not
    /// list gives the base language. Throws `ContentLoadError`.
    void LoadStrings(std::string path, int languageId);
    /// Loads from the same file again, empties the font cache and raises `LanguageChanged`.
    void SetLanguage(int languageId);

    /// The translation, or the key itself when there is none.
    std::string GetString(std::string_view key) const;
    bool HasString(std::string_view key) const;

    /// The language last asked for, which may be `kAutomatic`.
    int GetRequestedLanguage() const { return requestedLanguage_; }
    void SetRequestedLanguage(int languageId) { requestedLanguage_ = languageId; }
    int GetCurrentLanguage() const { return currentLanguage_; }
    /// Only stores the id; see `SetLanguage`.
    void SetCurrentLanguage(int languageId) { currentLanguage_ = languageId; }
    FontSet GetCurrentFontFlag() const;
    void SetStringsPath(std::string path) { stringsPath_ = std::move(path); }

    void AddLanguage(LanguageInfo language);
    /// The language whose culture the name is, or else the lowest id that answers to the name.
    std::optional<int> FindLanguage(std::string_view cultureName) const;

    /// The language that best suits the desktop's settings.
    int DetectSystemLanguage() const;
    /// The same for a preferred language ("zh-Hant", or empty) and a locale ("zh-TW", or empty).
    int DetectLanguage(std::string_view preferred, std::string_view locale) const;

    static CultureParts SplitCulture(std::string_view culture);
    static std::uint32_t HashKey(std::string_view key);

    void Dispose() override { translations_.clear(); }

private:
    /// False when the file does not list the language.
    bool ReadTranslations(const std::string& identifier);

    std::map<int, LanguageInfo> languages_;
    std::unordered_map<std::uint32_t, std::string> translations_;
    std::string stringsPath_;
    Logger& log_;
    int requestedLanguage_ = kBaseLanguage;
    int currentLanguage_ = kBaseLanguage;
};

/// The engine's `LocalizationManager::GetString`; the key itself while there is no engine.
std::string Translate(std::string_view key);

/// Translates a format such as `Level {0}`, then fills it in.
template <typename... Arguments>
std::string TranslateFormat(std::string_view key, const Arguments&... arguments) {
    return FormatText(Translate(key), arguments...);
}

}  // namespace engine
