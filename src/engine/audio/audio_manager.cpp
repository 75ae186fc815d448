/*
 * Plays named sounds from two maps: loaded effects, which stay until Dispose, and voices, which
 * Play creates and Stop destroys. Requests to play, pause, resume or stop first pass Admit, which
 * lets them run, stores them for later or drops them. Being in the background and being
 * interrupted each halt the output, and it comes back when neither holds; the stored requests then
 * run in order. Initialize connects the events that drive this.
 */
#include "engine/audio/audio_manager.hpp"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/content/content_format.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_session.hpp"
#include "framework/audio/sound_effect.hpp"
#include "framework/game/game.hpp"

namespace engine {

AudioManager::AudioManager(Game& game)
    : GameComponent(game),
      sounds_(game.GetContent().GetRootDirectory() + "/" + format::sound::kFolder),
      log_(StaticRegistry::GetLogger<TypeLogger<AudioManager>>()) {
    SetEnabled(false);
}

template <class... Args>
bool AudioManager::Admit(void (AudioManager::*request)(std::string_view, Args...), std::string_view name,
                         Args... arguments) {
    // The sound setting is tested when the request is made and again when it is replayed, because
    // the replay calls the same public method.
    if (soundEnabled_ && inBackground_) {
        // The name is copied into a string, as the caller's view may no longer be valid when the
        // request runs.
        deferred_.emplace_back(std::bind_front(request, this, std::string(name), arguments...));
    }
    return soundEnabled_ && !inBackground_;
}

bool AudioManager::Admit(void (AudioManager::*request)()) {
    if (soundEnabled_ && inBackground_) deferred_.emplace_back(std::bind_front(request, this));
    return soundEnabled_ && !inBackground_;
}

void AudioManager::Load(std::string_view name) {
    // The effect is stored under the name as given but loaded by its lower-case form. A load that
    // throws leaves the map as it was.
    if (!effects_.contains(name)) effects_.emplace(name, sounds_.Load<SoundEffect>(ToLower(name)));
}

void AudioManager::Play(std::string_view name, bool looped) {
    if (!Admit(&AudioManager::Play, name, looped)) return;

    SoundEffectInstance* instance = Find(name);
    // A voice stays in the map after it has ended or been paused, so it is rewound and used again.
    if (instance) {
        instance->Stop();
    } else {
        Load(name);
        instance =
            instances_.emplace(name, effects_.find(name)->second->CreateInstance()).first->second.get();
        instance->SetLooped(looped);
    }
    instance->Play();
}

void AudioManager::Pause(std::string_view name) {
    if (!Admit(&AudioManager::Pause, name)) return;
    if (SoundEffectInstance* instance = Find(name)) instance->Pause();
}

void AudioManager::Resume(std::string_view name) {
    if (!Admit(&AudioManager::Resume, name)) return;
    if (SoundEffectInstance* instance = Find(name)) instance->Resume();
}

void AudioManager::Stop(std::string_view name) {
    if (!Admit(&AudioManager::Stop, name)) return;
    // Erasing destroys the voice along with its volume and pitch; the next Play builds a new one
    // from the effect, which stays loaded.
    if (const auto found = instances_.find(name); found != instances_.end()) instances_.erase(found);
}

void AudioManager::PauseAll() {
    if (!Admit(&AudioManager::PauseAll)) return;
    for (const auto& [name, instance] : instances_) instance->Pause();
}

void AudioManager::ResumeAll() {
    if (!Admit(&AudioManager::ResumeAll)) return;
    for (const auto& [name, instance] : instances_) instance->Resume();
}

void AudioManager::StopAll() {
    if (Admit(&AudioManager::StopAll)) instances_.clear();
}

float AudioManager::GetVolume(std::string_view name) const {
    const SoundEffectInstance* instance = Find(name);
    return instance ? instance->GetVolume() : 0;
}

void AudioManager::SetVolume(std::string_view name, float volume) {
    if (SoundEffectInstance* instance = Find(name)) instance->SetVolume(volume);
}

float AudioManager::GetPitch(std::string_view name) const {
    const SoundEffectInstance* instance = Find(name);
    return instance ? instance->GetPitch() : 0;
}

void AudioManager::SetPitch(std::string_view name, float pitch) {
    if (SoundEffectInstance* instance = Find(name)) instance->SetPitch(pitch);
}

SoundState AudioManager::GetState(std::string_view name) const {
    const SoundEffectInstance* instance = Find(name);
    return instance ? instance->GetState() : SoundState::Stopped;
}

TimeSpan AudioManager::GetDuration(std::string_view name) const {
    // Looks among the effects rather than the voices, so it also answers for a sound that was
    // loaded but not played, or has been stopped.
    const auto found = effects_.find(name);
    return found == effects_.end() ? TimeSpan::Zero() : found->second->GetDuration();
}

void AudioManager::OnInterruptionBegan() {
    log_.WriteLine("An audio interruption began");
    interrupted_ = true;
    SuspendOutput();
    log_.WriteLine("The audio interruption has been handled");
}

void AudioManager::OnInterruptionEnded() {
    log_.WriteLine("The audio interruption ended");
    // The flag must be cleared first, or ResumeOutput would return at once.
    interrupted_ = false;
    ResumeOutput();
    // Listeners are told even when the game is in the background and the output is still halted.
    InterruptionEnded.Raise();
    log_.WriteLine("The end of the audio interruption has been handled");
}

void AudioManager::Initialize() {
    lifetime_ += GetGame().Activated.Subscribe([this] { OnActivated(); });
    lifetime_ += GetGame().Deactivated.Subscribe([this] { OnDeactivated(); });
    // Without a session, just the game's own activation and deactivation halt and restore the
    // output.
    if (AudioSession* session = AudioSession::Instance) {
        lifetime_ += session->InterruptionBegan.Subscribe([this] { OnInterruptionBegan(); });
        lifetime_ += session->InterruptionEnded.Subscribe([this] { OnInterruptionEnded(); });
    }
}

void AudioManager::Dispose() {
    // Subscriptions end first so that no event arrives while the rest is taken down. Voices then
    // go before the effects they were made from.
    lifetime_.Clear();
    deferred_.clear();
    instances_.clear();
    effects_.clear();
    sounds_.Unload();
    // The device outlives the game, and the next one must not find it halted.
    if (std::exchange(outputSuspended_, false)) {
        AudioDevice::Instance->Resume();
        if (AudioSession::Instance) AudioSession::Instance->SetActive(true);
    }
}

SoundEffectInstance* AudioManager::Find(std::string_view name) const {
    const auto found = instances_.find(name);
    return found == instances_.end() ? nullptr : found->second.get();
}

void AudioManager::OnActivated() {
    // The end of an interruption is not always reported, but a game in the foreground has the output.
    if (std::exchange(interrupted_, false)) log_.WriteLine("Activated during an audio interruption");
    // With both flags now clear, ResumeOutput can go ahead.
    inBackground_ = false;
    ResumeOutput();
}

void AudioManager::OnDeactivated() {
    log_.WriteLine("Deactivated");
    inBackground_ = true;
    SuspendOutput();
}

void AudioManager::SuspendOutput() {
    // The output is halted once even when both reasons apply, such as an interruption followed by
    // a move to the background.
    if (std::exchange(outputSuspended_, true)) return;
    log_.WriteLine("Suspending the output");
    AudioDevice::Instance->Suspend();
    SetSessionActive(false);
    log_.WriteLine("Suspended the output");
}

void AudioManager::ResumeOutput() {
    // Both reasons must be gone: an interruption that ends in the background leaves the output
    // halted until the game is activated.
    if (!outputSuspended_ || inBackground_ || interrupted_) return;
    log_.WriteLine("Resuming the output");
    // The reverse of the order in SuspendOutput, so the device runs only after activation of the
    // session has been attempted.
    SetSessionActive(true);
    AudioDevice::Instance->Resume();
    outputSuspended_ = false;
    // The list is emptied before the loop, so a request deferred during the replay goes into a
    // fresh list instead of changing the one being walked. A deferred Play followed by a Stop of
    // the same name thus ends with no voice.
    for (const std::function<void()>& request : std::exchange(deferred_, {})) request();
    log_.WriteLine("Resumed the output");
}

void AudioManager::SetSessionActive(bool active) {
    if (!AudioSession::Instance) return;
    // The session answers with an error text on failure and with nothing on success.
    if (const std::optional<std::string> error = AudioSession::Instance->SetActive(active)) {
        log_.WriteLine(
            fmt::format("The audio session cannot be made {}: {}", active ? "active" : "inactive", *error));
    }
}

}  // namespace engine
