#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/singleton.hpp"
#include "base/strings.hpp"
#include "base/time_span.hpp"
#include "engine/prelude.hpp"
#include "framework/audio/sound_effect_instance.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/game/game_component.hpp"

namespace framework {
class SoundEffect;
}

namespace engine {

class Logger;

/// Plays sound effects by name, one voice per name, loading each at first use.
///
/// While the game is in the background all output is halted, and requests to play, pause, resume and stop
/// wait, in order, for its return. While the sound is interrupted (on a desktop: the sound device has gone
/// away) the output is halted too, but requests are carried out at once. The game creates this component
/// after the engine's services.
class AudioManager : public GameComponent, public Singleton<AudioManager> {
public:
    explicit AudioManager(Game& game);

    /// Raised when an interruption has ended.
    Event<> InterruptionEnded;

    /// The player's sound setting, not to be confused with the component's `IsEnabled`. While it is off,
    /// every request is dropped, those to stop included; what is playing goes on.
    bool IsSoundEnabled() const { return soundEnabled_; }
    void SetSoundEnabled(bool enabled) { soundEnabled_ = enabled; }

    /// Loads without playing. Throws `ContentLoadError`, as `Play` does.
    void Load(std::string_view name);

    /// Starts the sound from its beginning. Until it is stopped it keeps its first `looped` flag, and its
    /// volume and pitch.
    void Play(std::string_view name, bool looped = false);
    void Pause(std::string_view name);
    void Resume(std::string_view name);
    void Stop(std::string_view name);

    void PauseAll();
    /// Sounds that have come to their end stay silent.
    void ResumeAll();
    void StopAll();

    /// These act at once, on a sound that was played and not stopped; otherwise they do nothing or answer 0.
    /// Volume is 0 to 1, pitch -1 to 1 octaves.
    float GetVolume(std::string_view name) const;
    void SetVolume(std::string_view name, float volume);
    float GetPitch(std::string_view name) const;
    void SetPitch(std::string_view name, float pitch);

    SoundState GetState(std::string_view name) const;
    /// Zero unless the sound is loaded.
    TimeSpan GetDuration(std::string_view name) const;

    /// The audio session's interruptions: the sound output is taken away and given back.
    void OnInterruptionBegan();
    void OnInterruptionEnded();

    void Initialize() override;
    void Dispose() override;

private:
    /// Whether a request is to be carried out now. In the background, `request` is called again later.
    template <class... Args>
    bool Admit(void (AudioManager::*request)(std::string_view, Args...), std::string_view name,
               Args... arguments);
    bool Admit(void (AudioManager::*request)());

    SoundEffectInstance* Find(std::string_view name) const;
    void OnActivated();
    void OnDeactivated();
    void SuspendOutput();
    void ResumeOutput();
    /// A session that refuses is logged, and the game goes on.
    void SetSessionActive(bool active);

    ContentManager sounds_;
    StringMap<std::shared_ptr<SoundEffect>> effects_;
    StringMap<std::unique_ptr<SoundEffectInstance>> instances_;
    std::vector<std::function<void()>> deferred_;
    Logger& log_;
    bool soundEnabled_ = true;
    bool outputSuspended_ = false;
    bool inBackground_ = false;
    bool interrupted_ = false;
    Lifetime lifetime_;
};

}  // namespace engine
