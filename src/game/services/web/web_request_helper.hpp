#pragma once

#include <memory>
#include <string_view>

#include "base/json.hpp"
#include "base/task.hpp"
#include "game/services/web/web_request.hpp"

namespace framework {
class Texture2D;
}

namespace game {

/// The way out for every web request of the game.
class WebRequestHelper {
public:
    /// Never fails: an unreachable server, a time-out and a cancellation all end up in the response.
    /// Only http and https addresses are sent.
    static Task<WebResponse> SendAsync(WebClient client, WebMethod method, std::string address,
                                       std::optional<WebContent> content = {}, CancellationToken token = {});

    /// The body of a good response, if it is one JSON object.
    static std::optional<Json> ReadObject(const WebResponse& response);

    /// The body of a good response, if it is a picture of a sensible size; else null.
    static std::shared_ptr<Texture2D> ReadTexture(const WebResponse& response);

    /// An address, form or JSON text with the values of its tokens and sessions hidden: the values of fields
    /// of those names, and the social network's access token and the profile service's sign-in value
    /// wherever they stand.
    static std::string MaskSecrets(std::string_view text);
};

}  // namespace game
