/*
 * Loads the texts of a resource folder once, at construction, and its pictures from disk on each
 * request. Tables are read from the most general language to the most particular into one map,
 * where a later entry replaces an earlier one with the same key. Lookups therefore need no
 * fallback chain of their own.
 */
#include "publisher/offers/support/resource_bundle.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/files.hpp"
#include "base/json.hpp"
#include "framework/files/bundle.hpp"
#include "publisher/offers/support/user_utils.hpp"

namespace offers {

ResourceBundle::ResourceBundle(std::string_view name)
    : ResourceBundle(name, UserUtils::GetLanguageCodeForCurrentUser(),
                     UserUtils::GetCountryCodeForCurrentUser()) {}

// The codes are compared and used in file names as given, so callers pass the language in lower
// case and the country in upper case, as `UserUtils` returns them.
ResourceBundle::ResourceBundle(std::string_view name, const std::string& language, std::string_view country)
    : folder_(Bundle::Resolve(std::string(name) + ".bundle")) {
    ReadStrings("en");
    if (language != "en") ReadStrings(language);
    // These three countries get the traditional script's table between the general and the
    // country's own: `zh` with `TW` reads `en`, `zh`, `zh-Hant` and `zh-TW`.
    if (language == "zh" && (country == "TW" || country == "HK" || country == "MO")) ReadStrings("zh-Hant");
    if (!country.empty()) ReadStrings(language + '-' + std::string(country));
}

void ResourceBundle::ReadStrings(const std::string& language) {
    const std::filesystem::path file = folder_ / "strings" / (language + ".json");
    const auto text = ReadFile(file);
    // A missing table is normal, as not every language or country has one. One that exists but is
    // malformed throws, and the constructor with it.
    if (!text) return;
    const auto table = ParseJson(*text);
    if (!table || !table->is_object()) throw std::runtime_error(file.string() + " is no table of texts");
    for (const auto& [key, value] : table->items()) {
        if (!value.is_string()) throw std::runtime_error(file.string() + ": " + key + " is no text");
        strings_[key] = value.get<std::string>();
    }
}

std::optional<std::string> ResourceBundle::FindText(std::string_view key) const {
    const auto found = strings_.find(key);
    return found == strings_.end() ? std::nullopt : std::optional(found->second);
}

std::string ResourceBundle::GetText(std::string_view key, std::string_view fallback) const {
    // The fallback is for missing keys only; an entry with an empty text is returned empty.
    return FindText(key).value_or(std::string(fallback));
}

std::optional<Image> ResourceBundle::LoadImage(std::string_view name) const {
    const auto bytes = ReadFile(folder_ / "images" / (std::string(name) + ".png"));
    return bytes ? DecodeImage(*bytes) : std::nullopt;
}

}  // namespace offers
