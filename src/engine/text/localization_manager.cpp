/*
 * Keeps the texts of one language in a table keyed by hash and falls back to the key itself when
 * there is no text. `LoadStrings` settles on a language, by id or from the desktop's locale, and
 * `ReadTranslations` fills the table from the JSON file. The base language reads no file, since
 * its keys are its texts. `SetLanguage` reloads from the path that `LoadStrings` remembered, so a
 * path has to be loaded first.
 */
#include "engine/text/localization_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "base/strings.hpp"
#include "engine/content/bitmap_font_manager.hpp"
#include "engine/content/content_files.hpp"
#include "engine/content/content_format.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "framework/game/desktop.hpp"

namespace engine {
namespace {

namespace strings = format::strings;

/// How desktops name a language, in the order of `strings::kAllLanguages`.
struct Culture {
    std::string_view name;
    // Slots that are not filled stay empty, and `DescribeLanguage` skips them.
    std::string_view regions[2] = {};
};
// A language's id is its position plus one: "en" is 1, "pt-BR" is 3 and "ko" is 14. Moving a row
// changes what an id means.
constexpr Culture kCultures[] = {
    {"en"},
    {"fr"},
    {"pt-BR", {"BR"}},
    {"zh-Hans", {"CN"}},
    {"zh-Hant", {"TW", "HK"}},
    {"de"},
    {"it"},
    {"nl"},
    {"pt"},
    {"ru"},
    {"es"},
    {"ja"},
    {"es-MX", {"MX"}},
    {"ko"},
};
// These two checks cover the lengths of the tables, not their order; `DescribeLanguage` indexes
// both with the same id.
static_assert(std::size(kCultures) == LocalizationManager::kLanguageCount);
static_assert(std::size(strings::kAllLanguages) == LocalizationManager::kLanguageCount);

// The id must lie between 1 and `kLanguageCount`. Id 5 gives the culture "zh-Hant" with code "zh"
// and regions "TW" and "HK", so that "zh-HK" finds it although it shares no full prefix.
LanguageInfo DescribeLanguage(int id) {
    const Culture& culture = kCultures[id - 1];
    const strings::Language& stored = strings::kAllLanguages[id - 1];
    std::vector<std::string> regions;
    for (const std::string_view region : culture.regions) {
        if (!region.empty()) regions.emplace_back(region);
    }
    return {.id = id,
            .fontFlag = stored.usesAlternativeFonts ? FontSet::Alternative : FontSet::Default,
            .code = LocalizationManager::SplitCulture(culture.name).language,
            .regions = std::move(regions),
            .culture = std::string(culture.name),
            .identifier = stored.identifier};
}

// A missing list, or one that is not an array, counts as not listing the language. The type of an
// entry is tested before `get_ref`, which does not accept a mismatch.
bool ListsLanguage(const Json& root, std::string_view identifier) {
    const Json* list = FindMember(root, strings::kLanguages);
    return list && list->is_array() && std::any_of(list->begin(), list->end(), [&](const Json& entry) {
               return entry.is_string() && EqualsIgnoreCase(entry.get_ref<const std::string&>(), identifier);
           });
}

}  // namespace

LocalizationManager::LocalizationManager(Game& game)
    : GameComponent(game), log_(StaticRegistry::GetLogger<TypeLogger<LocalizationManager>>()) {
    SetEnabled(false);
    for (int id = kBaseLanguage; id <= kLanguageCount; ++id) AddLanguage(DescribeLanguage(id));
}

void LocalizationManager::LoadStrings(std::string path, int languageId) {
    stringsPath_ = std::move(path);
    requestedLanguage_ = languageId;
    // Cleared before anything is read, so no text of the previous language outlives a failed load.
    translations_.clear();

    const int wanted = languageId == kAutomatic ? DetectSystemLanguage() : languageId;
    log_.WriteLine(fmt::format("Language {} was asked for; loading language {}", languageId, wanted));

    // The base language stays current until the texts have been read. A failure or an exception on
    // the way therefore leaves `GetString` returning its keys.
    currentLanguage_ = kBaseLanguage;
    if (wanted != kBaseLanguage) {
        const auto language = languages_.find(wanted);
        if (language == languages_.end() || !ReadTranslations(language->second.identifier)) {
            DebugFail(fmt::format("{} has no texts for language {}", stringsPath_, wanted));
            return;
        }
        currentLanguage_ = wanted;
    }
    log_.WriteLine(fmt::format("Loaded {} translations", translations_.size()));
}

void LocalizationManager::SetLanguage(int languageId) {
    // The path is a by-value parameter, so passing the member that the call assigns to works on a
    // copy.
    LoadStrings(stringsPath_, languageId);
    // Comes after the load, because `GetCurrentFontFlag` follows the current language, and before
    // the event, so that handlers start from a cleared font cache.
    EngineServices::BitmapFontManager->ClearCache();
    LanguageChanged.Raise();
}

std::string LocalizationManager::GetString(std::string_view key) const {
    if (key.empty() || currentLanguage_ == kBaseLanguage) return std::string(key);
    const auto found = translations_.find(HashKey(key));
    // An empty translation is treated like a missing one, so the key is shown in place of a blank.
    return found == translations_.end() || found->second.empty() ? std::string(key) : found->second;
}

// Looks at the table only. It is false for every key after the base language is loaded, and true
// for an empty translation, although `GetString` then returns the key.
bool LocalizationManager::HasString(std::string_view key) const {
    return translations_.contains(HashKey(key));
}

FontSet LocalizationManager::GetCurrentFontFlag() const {
    const auto language = languages_.find(currentLanguage_);
    return language == languages_.end() ? FontSet::Default : language->second.fontFlag;
}

void LocalizationManager::AddLanguage(LanguageInfo language) {
    const int id = language.id;
    languages_.insert_or_assign(id, std::move(language));
}

std::optional<int> LocalizationManager::FindLanguage(std::string_view cultureName) const {
    // "es-MX" begins with the culture of Spanish, whose id is lower, but it names Mexican Spanish exactly.
    for (const auto& [id, language] : languages_) {
        // Without this pass "pt" would also match "pt-BR", whose culture begins with it.
        if (EqualsIgnoreCase(language.culture, cultureName)) return id;
    }
    for (const auto& [id, language] : languages_) {
        // A looser match, where the first language visited wins: "pt-PT" finds "pt", and "zh" fits
        // both Chinese entries.
        if (language.Matches(cultureName)) return id;
    }
    return {};
}

int LocalizationManager::DetectSystemLanguage() const {
    // A desktop has one setting for both.
    const std::vector<std::string> locales = Desktop::GetPreferredLocales();
    const std::string locale = locales.empty() ? "" : locales.front();
    log_.WriteLine(fmt::format("The desktop's locale is \"{}\"", locale));
    return DetectLanguage(locale, locale);
}

// Tries the preferred language with the locale's region first, then the preferred name and its
// bare language, then the locale itself. With "es" preferred and the locale "en-MX" the first
// candidate is "es-MX", which is id 13. Nothing answers to "sv-SE" or "sv", so that locale ends at
// the base language.
int LocalizationManager::DetectLanguage(std::string_view preferred, std::string_view locale) const {
    const CultureParts localeParts = SplitCulture(locale);
    std::vector<std::string> candidates;
    if (!preferred.empty()) {
        const std::string language = SplitCulture(preferred).language;
        if (!localeParts.region.empty()) candidates.push_back(language + "-" + localeParts.region);
        candidates.emplace_back(preferred);
        candidates.push_back(language);
    }
    candidates.push_back(localeParts.language + "-" + localeParts.region);
    candidates.push_back(localeParts.language);

    for (const std::string& candidate : candidates) {
        if (const std::optional<int> id = FindLanguage(candidate)) return *id;
    }
    return kBaseLanguage;
}

// Splits at the first hyphen only: "zh-Hant-TW" becomes "zh" and "Hant-TW". Without a hyphen the
// region is empty.
LocalizationManager::CultureParts LocalizationManager::SplitCulture(std::string_view culture) {
    const std::size_t hyphen = culture.find('-');
    if (hyphen == std::string_view::npos) return {std::string(culture), {}};
    return {std::string(culture.substr(0, hyphen)), std::string(culture.substr(hyphen + 1))};
}

// Loading and lookup both hash through here, and a text is found only while the two agree.
std::uint32_t LocalizationManager::HashKey(std::string_view key) {
    return strings::HashKey(key);
}

bool LocalizationManager::ReadTranslations(const std::string& identifier) {
    // Stays false unless the callback finds the language in the file's list.
    bool listed = false;
    ContentFiles::ReadJson(stringsPath_, [&](const Json& root) {
        if (!root.is_object()) throw std::invalid_argument("the file does not hold an object");
        listed = ListsLanguage(root, identifier);
        const Json* entries = FindMember(root, strings::kStrings);
        // A listed language without a strings section still counts as read; its table is empty and
        // every lookup returns the key.
        if (!listed || !entries) return;
        if (!entries->is_object()) {
            throw std::invalid_argument(fmt::format("\"{}\" is not an object", strings::kStrings));
        }

        for (const auto& [key, texts] : entries->items()) {
            // An entry with no text in this language is left out, which `GetString` answers with
            // the key.
            if (std::optional<std::string> text = FindString(texts, identifier)) {
                translations_[HashKey(key)] = std::move(*text);
            }
        }
    });
    return listed;
}

// Works without a manager too: the key is then returned as it is.
std::string Translate(std::string_view key) {
    const LocalizationManager* manager = EngineServices::LocalizationManager;
    return manager ? manager->GetString(key) : std::string(key);
}

}  // namespace engine
