/*
 * Loads and saves the player's options and repairs stored values that are out of range. One table
 * gives each on/off option its key, field and default; Read walks all of it, while Write takes the
 * leading hints as a block and names the other switches one by one. Choices, tilt sensitivity and
 * language have their own conversions. Everything goes to the shared writer. Read also compares
 * the saved version with the running one, and the constructor uses Read too, so a new object
 * passes the same checks.
 */
#include "game/core/models/settings.hpp"

#include <algorithm>
#include <iterator>
#include <ranges>

#include "base/strings.hpp"
#include "engine/content/content_format.hpp"
#include "game/core/build_info.hpp"
#include "game/core/game_defaults.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/null_key_value_store.hpp"

namespace game {
namespace {

constexpr float kDefaultTiltSensitivity = 0.5f;
constexpr int kPlaysBetweenPrompts = 10;
constexpr const char* kAutomaticLanguage = "automatic";
constexpr const char* kUnknownVersion = "unknown";

constexpr const char* kControlSchemeKey = "settings.controlScheme";
constexpr const char* kThrottleControlKey = "settings.throttleControl";
constexpr const char* kTiltSensitivityKey = "settings.tiltSensitivity";
constexpr const char* kLanguageKey = "settings.language";
constexpr const char* kVersionKey = "settings.version";

// Row order matters for the hints, which must stay at the front. A switch added after them is read
// automatically but saved only if Write also gets a writeSwitch call for it.
constexpr struct {
    const char* key;
    bool Settings::*field;
    bool defaultValue;
} kSwitches[] = {
    {"hint.extra", &Settings::extraHintPending, true},
    {"hint.crash", &Settings::crashHintPending, true},
    {"hint.firstRace", &Settings::firstRunPending, true},
    {"hint.freePick", &Settings::followUpOnce, true},
    {"hint.controls", &Settings::controlHintPending, true},
    {"hint.album", &Settings::albumHelpPending, true},
    {"hint.race", &Settings::raceHelpPending, true},
    {"hint.goals", &Settings::goalsHelpPending, true},
    {"hint.store", &Settings::storeHelpPending, true},
    {"settings.mirrored", &Settings::mirroredControls, false},
    {"settings.music", &Settings::musicOn, GameDefaults::MusicOn},
    {"settings.sound", &Settings::soundOn, GameDefaults::SoundOn},
    {"settings.vibration", &Settings::featureSwitch, true},
    {"settings.wideWheel", &Settings::wideWheelRange, true},
    {"settings.ratePrompt", &Settings::promptEnabled, true},
    {"settings.ambience", &Settings::ambienceEnabled, true},
};

/// The hint flags lead the switches.
constexpr std::size_t kHintCount = 9;

constexpr int kLanguageCount = static_cast<int>(std::size(format::strings::kAllLanguages));

// Ids count from 1, so id 1 is the entry at index 0. Id 0 and any id past the end give the
// automatic name.
const char* LanguageName(int id) {
    return id >= 1 && id <= kLanguageCount ? format::strings::kAllLanguages[id - 1].identifier
                                           : kAutomaticLanguage;
}

// A name that matches no language gives 0, which follows the system. Because the name is saved and
// not the id, reordering the language list does not change a player's choice.
int LanguageId(std::string_view name) {
    for (int id = 1; id <= kLanguageCount; ++id) {
        if (EqualsIgnoreCase(name, LanguageName(id))) return id;
    }
    return 0;
}

/// A number that is no member reads as the default.
template <class Enum>
Enum ReadChoice(IKeyValueReader& reader, const char* key, Enum defaultValue, Enum last) {
    int number = 0;
    reader.TryGetInt32(key, number, static_cast<int>(defaultValue));
    // The range is tested on the int before the cast. This needs members numbered from 0 without
    // gaps and the highest one passed as last: a stored control scheme of 7 reads as Tilt.
    return number >= 0 && number <= static_cast<int>(last) ? static_cast<Enum>(number) : defaultValue;
}

}  // namespace

Settings::Settings() {
    Read(NullKeyValueStore::Instance);
}

void Settings::SetTiltSensitivity(float sensitivity) {
    tiltSensitivity_ = std::clamp(sensitivity, 0.0f, 1.0f);
}

bool Settings::IsTenthPlay() const {
    // Counts 10 and 20 pass and 11 does not. A count of 0 also leaves no remainder, so the
    // question makes sense only after a completed level has been counted.
    return promptEnabled && GameManager::Instance->GetPlayerStats().playCount % kPlaysBetweenPrompts == 0;
}

void Settings::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& /*userWriter*/) {
    // Finds the row by its field, so the key stays written in one place. A field without a row
    // writes nothing.
    const auto writeSwitch = [&](bool Settings::*field) {
        for (const auto& entry : kSwitches) {
            if (entry.field == field) sharedWriter.SetBoolean(entry.key, this->*field);
        }
    };
    for (const auto& entry : kSwitches | std::views::take(kHintCount)) writeSwitch(entry.field);
    sharedWriter.SetInt32(kControlSchemeKey, static_cast<int>(controlScheme));
    sharedWriter.SetInt32(kThrottleControlKey, static_cast<int>(throttleControl));
    writeSwitch(&Settings::mirroredControls);
    writeSwitch(&Settings::musicOn);
    writeSwitch(&Settings::soundOn);
    writeSwitch(&Settings::featureSwitch);
    sharedWriter.SetSingle(kTiltSensitivityKey, tiltSensitivity_);
    writeSwitch(&Settings::wideWheelRange);
    sharedWriter.SetString(kLanguageKey, LanguageName(displayMode));
    writeSwitch(&Settings::promptEnabled);
    writeSwitch(&Settings::ambienceEnabled);
    sharedWriter.SetString(kVersionKey, platformText);
}

void Settings::Read(IKeyValueReader& reader) {
    for (const auto& entry : kSwitches)
        reader.TryGetBoolean(entry.key, this->*entry.field, entry.defaultValue);
    controlScheme = ReadChoice(reader, kControlSchemeKey, ControlScheme::Tilt, ControlScheme::Tilt);
    throttleControl =
        ReadChoice(reader, kThrottleControlKey, ThrottleControl::Lever, ThrottleControl::Pedals);

    float sensitivity = 0;
    reader.TryGetSingle(kTiltSensitivityKey, sensitivity, kDefaultTiltSensitivity);
    // A value above 1 counts as invalid and becomes the default, while a negative one is clamped:
    // 1.5 gives 0.5, and -0.2 gives 0.
    SetTiltSensitivity(sensitivity > 1 ? kDefaultTiltSensitivity : sensitivity);

    std::string language;
    reader.TryGetString(kLanguageKey, language, kAutomaticLanguage);
    displayMode = LanguageId(language);

    // A new game counts as this version's, or its first restart would undo a "never ask again".
    reader.TryGetString(kVersionKey, platformText, kUnknownVersion);
    // This must come after the switches are read, because it overrides the stored promptEnabled.
    // Afterwards platformText holds the running version, which is what Write saves.
    if (platformText != BuildInfo::GetVersionText()) {
        platformText = BuildInfo::GetVersionText();
        promptEnabled = true;
    }
}

}  // namespace game
