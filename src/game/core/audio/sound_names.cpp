/*
 * Builds engine sound names by putting a variant's name into a pattern, and preloads the fixed
 * list of effects through the audio manager.
 */
#include "game/core/audio/sound_names.hpp"

#include "base/format_text.hpp"
#include "engine/audio/audio_manager.hpp"
#include "game/prelude.hpp"

namespace game {
namespace {

// Indexed by the value of SoundVariant, so both must keep the same order: V8 is 4 and finds "v8".
constexpr std::array kVariantNames = {"small", "electric", "petrol", "sport", "v8", "diesel", "truck", "bus"};

std::string FormatVariant(const char* format, SoundVariant variant) {
    const char* name = SoundNames::GetVariantName(variant);
    // An unknown variant yields null, which must not reach FormatText as a string.
    return FormatText(format, name ? name : "");
}

}  // namespace

const char* SoundNames::GetVariantName(SoundVariant variant) {
    // A negative value becomes a huge unsigned one, so the single upper bound check rejects it
    // too.
    const auto index = static_cast<std::size_t>(variant);
    return index < kVariantNames.size() ? kVariantNames[index] : nullptr;
}

std::string SoundNames::GetFirstName(SoundVariant variant) {
    return FormatVariant("engine_{0}_start"_sound, variant);
}

std::string SoundNames::GetSecondName(SoundVariant variant) {
    return FormatVariant("engine_{0}_loop"_sound, variant);
}

void SoundNames::PreloadAll() {
    if (!AudioManager::Instance->IsSoundEnabled()) return;
    for (const char* name : All) AudioManager::Instance->Load(name);
}

}  // namespace game
