#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "base/singleton.hpp"
#include "framework/math/point.hpp"
#include "framework/prelude.hpp"

namespace framework {

class AudioDevice;
class AudioSession;
class EventPump;
class GameWindow;
class GraphicsDevice;
class InputHub;
class MediaPlayer;
class OverlayStack;

struct PlatformOptions {
    std::string title = "Brellivantor";
    Point size = {1280, 720};
    bool fullscreen = false;
    /// A real GL context with no display, and none of the machine's input devices.
    bool headless = false;
    bool sound = true;
    /// Texture files are decoded when first drawn, which saves runs that never draw most of their time.
    bool deferTextureLoads = false;
    /// Run ends once the first frame is on the screen, after printing "first frame" to the standard output,
    /// which lets a tool time the start.
    bool quitAfterFirstFrame = false;
};

/// The machine cannot run the game: no display, or no OpenGL ES 2. The message is meant for the player.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Everything a Game needs of the machine: window, graphics, input and sound. It is made before the game and
/// outlives it, and one game after another may run on it.
class GamePlatform : public Singleton<GamePlatform> {
public:
    /// Throws PlatformError.
    explicit GamePlatform(PlatformOptions options);
    ~GamePlatform();

    /// The instance; throws std::logic_error when there is none.
    static GamePlatform& Require();

    const PlatformOptions& GetOptions() const { return options_; }
    GameWindow& GetWindow() const { return *window_; }
    GraphicsDevice& GetGraphicsDevice() const { return *graphicsDevice_; }
    OverlayStack& GetOverlays() const { return *overlays_; }
    InputHub& GetInput() const { return *input_; }
    AudioDevice& GetAudioDevice() const { return *audioDevice_; }
    AudioSession& GetAudioSession() const { return *audioSession_; }
    MediaPlayer& GetMediaPlayer() const { return *mediaPlayer_; }
    EventPump& GetEventPump() const { return *eventPump_; }

private:
    struct Library;

    PlatformOptions options_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<GraphicsDevice> graphicsDevice_;
    std::unique_ptr<OverlayStack> overlays_;
    std::unique_ptr<InputHub> input_;
    std::unique_ptr<EventPump> eventPump_;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<MediaPlayer> mediaPlayer_;
    std::unique_ptr<AudioSession> audioSession_;
};

}  // namespace framework
