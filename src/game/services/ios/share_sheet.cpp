/*
 * Presents the host's share sheet, after waiting for a capture of the screen if one is wanted.
 */
#include "game/services/ios/share_sheet.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "host/services/share_sheet.hpp"

namespace game {

Task<> ShareSheet::ShareAsync(std::string text, std::string link, bool includeScreenshot) {
    if (!busy_.expired()) co_return;
    // Only its lifetime matters: the coroutine owns it across the wait below.
    const auto busy = std::make_shared<char>();
    busy_ = busy;

    std::optional<Image> screenshot;
    if (includeScreenshot) screenshot = co_await EngineServices::GraphicsUtility->CaptureScreenAsync();
    host::PresentShareSheet(text, link, std::move(screenshot));
}

}  // namespace game
