/*
 * Starts a theme sound and lets it live in the scene for as long as it lasts. Create loads the
 * sound, sets its voice playing and hands that voice and the sound's length to a new node, which
 * its caller must add to the scene. Updates then add up the time played until the node asks the
 * scene to remove it.
 */
#include "publisher/bubblegui/effects/audio_node.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "framework/audio/sound_effect.hpp"
#include "framework/audio/sound_effect_instance.hpp"
#include "framework/content/content_load_error.hpp"
#include "publisher/bubblegui/gui_resources.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace bubblegui {

std::shared_ptr<AudioNode> AudioNode::Create(GuiResources& resources, Scenegraph& scene,
                                             const Json& description) {
    // Tested first, so a silent game or theme costs no file lookup and writes no log line.
    if (!resources.IsSoundOn() || !resources.themes.ActiveThemeHasCapability(ThemeManager::kAudioCapability))
        return nullptr;
    const auto name = FindString(description, "name").value_or("");
    const auto extension = FindString(description, "extension").value_or("");
    const auto volume = static_cast<float>(offers::ReadNumber(description, "volume").value_or(1.0));
    const auto file = resources.themes.FindSound(name, extension);
    std::shared_ptr<SoundEffect> sound;
    try {
        if (file) sound = SoundEffect::FromFile(*file);
    } catch (const ContentLoadError& error) {
        // A sound that fails to load stays null, so the test below logs a second line and gives
        // up.
        LogError("[Rivave] {}", error.what());
    }
    if (!sound) {
        LogError("[Rivave] Failed to start audio playback");
        return nullptr;
    }
    auto voice = sound->CreateInstance();
    voice->SetVolume(volume);
    voice->Play();
    return std::make_shared<AudioNode>(scene, std::move(voice), sound->GetDuration());
}

AudioNode::AudioNode(Scenegraph& scene, std::unique_ptr<SoundEffectInstance> voice, TimeSpan duration)
    : scene_(scene), voice_(std::move(voice)), duration_(duration) {}

AudioNode::~AudioNode() = default;

void AudioNode::UpdateWithTimestep(double timestep, double /*nominalTimestepFactor*/) {
    played_ = played_ + TimeSpan::FromSeconds(timestep);
    // Either test ends the node: the length covers a voice that still reports Playing, the state
    // one that stopped early.
    if (played_ >= duration_ || !IsPlaying()) scene_.RemoveNode(this);
}

void AudioNode::Shutdown() {
    // Dropping the voice makes IsPlaying false, so a later update would ask for the node's
    // removal.
    if (voice_) voice_->Stop();
    voice_.reset();
}

bool AudioNode::IsPlaying() const {
    return voice_ && voice_->GetState() == SoundState::Playing;
}

}  // namespace bubblegui
