#include "game/core/pacing/remote_text.hpp"

#include "game/services/service_settings.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {
namespace {

/// A text that is longer than this is not a short text, and is refused.
constexpr std::size_t kLongestText = std::size_t{64} << 10;

}  // namespace

Task<std::optional<std::string>> RemoteText::DownloadAsync(std::shared_ptr<RemoteText> item) {
    const WebClient client{.replyLimit = kLongestText};
    const std::string address = ServiceSettings::GetTextsUrl() + item->key;
    const Task<WebResponse> download = WebRequestHelper::SendAsync(client, WebMethod::Get, address);
    const WebResponse reply = co_await download;
    if (reply.status != HttpStatus::kOk) {
        LogInfo("No text for {}: {}", item->key, reply.errorText);
        co_return std::nullopt;
    }
    item->text = reply.GetBodyText();
    co_return item->text;
}

}  // namespace game
