#include "framework/game/game_platform.hpp"

#include <SDL.h>
#include <malloc.h>

#include <string_view>
#include <utility>

#include "base/frame_disposal.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_session.hpp"
#include "framework/audio/media_player.hpp"
#include "framework/game/event_pump.hpp"
#include "framework/game/game_window.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/input/input_hub.hpp"

namespace framework {
namespace {

void SetHints(bool headless) {
    // The mouse and fingers are told apart here, so neither may pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A test or a tool should die of Ctrl+C like any other program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

/// With no display SDL falls back on a driver that shows nothing, and the game would run unseen.
bool FellBackOnInvisibleDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

/// Pictures are decoded into buffers of tens of megabytes. The C library would soon keep such buffers in its
/// heap once freed, and the process would hold on to the memory of every level's background; above this size
/// they are always given back.
constexpr int kLargestHeapBlock = 1 << 20;
/// The software renderer takes blocks of 64 KB for the commands of every frame, half a megabyte of them at
/// 1280x720, and frees them when the frame is drawn. The C library gives the free top of its heap back to the
/// system once more than this lies there, and otherwise as a scene changes (ReturnFreeMemory): left at its
/// default of 128 KB, it gave the blocks back in every frame, and the next frame faulted them in again, which
/// cost the main thread a fifth of its drawing.
constexpr int kLargestFreeHeapTop = 2 << 20;

void KeepLargeBuffersOutOfTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kLargestFreeHeapTop);
#endif
}

}  // namespace

/// SDL, started for as long as this lives.
struct GamePlatform::Library {
    explicit Library(bool headless) {
        KeepLargeBuffersOutOfTheHeap();
        SetHints(headless);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || FellBackOnInvisibleDriver()) {
            const std::string reason =
                SDL_WasInit(SDL_INIT_VIDEO) ? "is DISPLAY or WAYLAND_DISPLAY set?" : SDL_GetError();
            SDL_Quit();
            throw PlatformError("cannot find a display: " + reason);
        }
        if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
            LogWarning("Controllers and sensors are unavailable: {}", SDL_GetError());
        }
    }

    ~Library() { SDL_Quit(); }
};

GamePlatform::GamePlatform(PlatformOptions options)
    : options_(std::move(options)),
      library_(std::make_unique<Library>(options_.headless)),
      window_(std::make_unique<GameWindow>(options_)),
      graphicsDevice_(std::make_unique<GraphicsDevice>(*window_, options_.deferTextureLoads)),
      overlays_(std::make_unique<OverlayStack>()),
      input_(std::make_unique<InputHub>(*overlays_)),
      eventPump_(std::make_unique<EventPump>(*window_, *input_)),
      audioDevice_(std::make_unique<AudioDevice>(options_.sound)),
      mediaPlayer_(std::make_unique<MediaPlayer>()),
      audioSession_(std::make_unique<AudioSession>(*audioDevice_)) {}

GamePlatform::~GamePlatform() {
    // What still waits in these queues may hold textures and sounds.
    MainThread::Reset();
    FrameDisposal::Flush();
}

GamePlatform& GamePlatform::Require() {
    if (!Instance) throw std::logic_error("there is no GamePlatform");
    return *Instance;
}

}  // namespace framework
