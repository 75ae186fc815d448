#include "app/application.hpp"

#include <optional>
#include <stdexcept>

#include "base/frame_disposal.hpp"
#include "base/main_thread.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/game_window.hpp"
#include "framework/graphics/image.hpp"

namespace app {
namespace {

constexpr const char* kIconFile = "content/icon.png";

void SetWindowIcon() {
    if (!Bundle::Exists(kIconFile)) return;
    if (const std::optional<Image> icon = DecodeImage(Bundle::ReadAll(kIconFile))) {
        GamePlatform::Require().GetWindow().SetIcon(*icon);
    }
}

}  // namespace

Application::Application() {
    SetWindowIcon();
}

Application::QueueSweeper::~QueueSweeper() {
    MainThread::Reset();
    FrameDisposal::Flush();
}

MainGame& Application::Launch() {
    delegate_.FinishedLaunching({});
    MainThread::Pump();
    if (!delegate_.GetGame()) throw std::runtime_error("the game could not start; the log says why");
    return *delegate_.GetGame();
}

}  // namespace app
