/*
 * Fills the platform factory with the classes that serve the game on the host, and with the
 * function that sends its web requests. The handle returned by `UseHostPlatform` empties the
 * factory again. Two adapters live here too: vibration goes to a controller's rumble, and a web
 * request is turned into the host's form, sent, and its reply turned back.
 */
#include "game/services/ios/host_platform.hpp"

#include "framework/input/game_pad.hpp"
#include "game/services/ios/facebook_ios.hpp"
#include "game/services/ios/fuse_ios.hpp"
#include "game/services/ios/game_center_backend.hpp"
#include "game/services/ios/ios_commands.hpp"
#include "game/services/ios/local_notifications_ios.hpp"
#include "game/services/ios/offers_ios.hpp"
#include "game/services/ios/share_sheet.hpp"
#include "game/services/ios/store_ios.hpp"
#include "game/services/ios/terms_ios.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/platform/platform_feature_service.hpp"
#include "host/host.hpp"
#include "host/net/http_client.hpp"

namespace game {
namespace {

/// A desktop shakes in the player's hands only through a controller's rumble.
class VibrationIOS final : public VibrationPlatform {
public:
    // A rumble of no strength for no time cannot be felt, so it serves as a question: its result
    // tells whether a rumble can be played now.
    bool IsAvailable() const override { return GamePad::Rumble(0, TimeSpan::Zero()); }
    void Vibrate() override { GamePad::Rumble(kStrength, kDuration); }

private:
    static constexpr float kStrength = 0.7f;
    static constexpr TimeSpan kDuration = TimeSpan::FromMilliseconds(200);
};

host::HttpRequest ToHttpRequest(WebRequest request) {
    // A reference into `request`, which stays good because only the address and the content are
    // moved out below.
    const WebClient& client = request.client;
    host::HttpRequest http{.url = std::move(request.address),
                           .method = request.method == WebMethod::Post ? "POST" : "GET",
                           .timeout = client.timeout,
                           .connectTimeout = client.connectTimeout,
                           .replyLimit = client.replyLimit};
    // Without a token no header is added at all, rather than a "Bearer " with nothing after it.
    if (!client.bearerToken.empty())
        http.headers.emplace_back("Authorization", "Bearer " + client.bearerToken);
    // A request without content leaves the type and body at their defaults.
    if (request.content) {
        http.contentType = std::move(request.content->type);
        http.body = std::move(request.content->body);
    }
    return http;
}

Task<WebResponse> SendWebRequest(WebRequest request, CancellationToken token) {
    host::HttpResponse http =
        co_await host::Host::Instance->GetHttp().SendAsync(ToHttpRequest(std::move(request)), token);
    WebResponse response;
    response.errorText = std::move(http.errorText);
    response.success = http.IsSuccess();
    response.status = http.status;
    response.body = std::move(http.body);
    co_return response;
}

}  // namespace

Subscription UseHostPlatform() {
    PlatformFactory& factory = PlatformFactory::Current();
    factory.commands.Use<IOSCommands>();
    factory.facebook.Use<FacebookIOS>();
    factory.fuse.Use<FuseIOS>();
    factory.leaderboards.Use<GameCenterBackend>();
    factory.notifications.Use<LocalNotificationsIOS>();
    factory.offers.Use<OffersIOS>();
    factory.share.Use<ShareSheet>();
    factory.store.Use<StoreIOS>();
    factory.terms.Use<TermsIOS>();
    factory.vibration.Use<VibrationIOS>();
    factory.sendWebRequest = SendWebRequest;
    // The whole factory is replaced, not just the entries set above, so a registration made by
    // other code in the meantime goes too.
    return Subscription::OnReset([] { PlatformFactory::Current() = {}; });
}

}  // namespace game
