/*
 * Fetches one picture ahead of time, shows it over the paused host, and fetches the next once it
 * closes. The state goes from Idle through Loading to Ready, and a load that finds nothing falls
 * back to Idle so that a later Request can try again. A successful Show pauses the host and Close
 * resumes it, so the two must stay paired.
 */
#include "game/core/pacing/overlay_break.hpp"

#include <nlohmann/json.hpp>

#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/services/ads/ad_provider.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/web/web_request_helper.hpp"
#include "game/ui/overlays/status_overlay_panel.hpp"

namespace game {

OverlayBreak::State OverlayBreak::Request(std::string placement) {
    if (state_ == State::Idle) lifetime_ += LoadAsync(std::move(placement));
    return state_;
}

bool OverlayBreak::Show(std::string placement) {
    // The panel must be accepted before anything changes, so a refused Show leaves the picture
    // ready and the host running.
    if (!IsReady() || showing_ || !EngineServices::UiHost->Show(panel_, true)) return false;
    placement_ = std::move(placement);
    showing_ = true;
    host_.OnPause();
    return true;
}

void OverlayBreak::Close() {
    // Clearing the flag first makes a second Close do nothing, so the host resumes once for each
    // pause.
    if (!std::exchange(showing_, false)) return;
    EngineServices::UiHost->Close(panel_);
    std::exchange(panel_, nullptr)->Release();
    host_.OnResume();
    // Request starts a load only from Idle, so the state must be reset before the call below.
    state_ = State::Idle;
    Request(placement_);
}

// Most of the time the server has nothing to show, and asking costs far less than a picture.
Task<bool> OverlayBreak::AskAvailableAsync(std::string address) {
    const Task<WebResponse> asking = WebRequestHelper::SendAsync({}, WebMethod::Get, std::move(address));
    const std::optional<Json> answer = WebRequestHelper::ReadObject(co_await asking);
    // An unreadable answer, or one without the field, counts as nothing available.
    co_return answer&& FindBoolean(*answer, "available").value_or(false);
}

Task<> OverlayBreak::LoadAsync(std::string placement) {
    // From here on, further requests start no second load.
    state_ = State::Loading;
    const std::string server =
        UseTestServer ? ServiceSettings::GetBannerTestUrl() : ServiceSettings::GetBannerUrl();
    const std::string query = WebContent::EncodeFields({{"placement", placement}});
    const Task<bool> asking = AskAvailableAsync(server + "/available?" + query);
    available_ = co_await asking;
    if (!available_) {
        state_ = State::Idle;
        co_return;
    }
    const auto download = WebRequestHelper::SendAsync({}, WebMethod::Get, server + "/image?" + query);
    const std::shared_ptr<Texture2D> picture = WebRequestHelper::ReadTexture(co_await download);
    if (!picture) {
        state_ = State::Idle;
        co_return;
    }

    auto region = std::make_shared<TextureRegion>(picture);
    region->SetOwnsTexture(true);
    panel_ = std::make_shared<StatusOverlayPanel>(std::move(region));
    targetAddress_ = server + "/open?" + query;
    lifetime_ += panel_->CloseTapped.Subscribe([this] { Close(); });
    lifetime_ += panel_->PictureTapped.Subscribe([this] {
        // Copied before Close, which starts the next load, and that load writes targetAddress_
        // again.
        const std::string address = targetAddress_;
        Close();
        PlatformCommands::Instance->OpenUrl(address);
    });
    state_ = State::Ready;
}

}  // namespace game
