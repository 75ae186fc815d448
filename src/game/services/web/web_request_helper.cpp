/*
 * Sends web requests and reads their replies, masking secrets in the addresses and texts it logs.
 * SendAsync hands the request to TransmitAsync, which throws when there is no usable answer;
 * SendAsync turns that into a response with status 0, so callers check the response instead of
 * catching. ReadObject and ReadTexture take such a response and give back nothing unless it is
 * good.
 */
#include "game/services/web/web_request_helper.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/encoding.hpp"
#include "base/log.hpp"
#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/graphics/image.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "game/core/debug_flags.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {
namespace {

constexpr std::size_t kLoggedBytes = 256;
constexpr int kLargestPictureSide = 2048;
constexpr int kFirstUnsuccessfulStatus = 300;
// Matched anywhere in a text, so a field whose name merely ends in one of these is masked too.
constexpr std::string_view kSecretFields[] = {"access_token", "session"};
constexpr std::string_view kMask = "***";

constexpr std::pair<int, const char*> kStatusNames[] = {
    {201, "Created"},           {204, "No Content"},
    {400, "Bad Request"},       {401, "Unauthorized"},
    {403, "Forbidden"},         {404, "Not Found"},
    {413, "Payload Too Large"}, {500, "Internal Server Error"},
    {502, "Bad Gateway"},       {503, "Service Unavailable"},
};

std::string StatusName(int status) {
    for (const auto& [code, name] : kStatusNames) {
        if (code == status) return name;
    }
    return fmt::format("Status {}", status);
}

bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLower(address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// Masked before it is cut, or the cut could hide a field's end and leave its start.
std::string LogText(std::string_view body) {
    const std::string masked = WebRequestHelper::MaskSecrets(body);
    if (masked.size() <= kLoggedBytes) return SanitizeUtf8(masked);
    // Cleaned after the cut, which may split a UTF-8 character. The count is that of the whole
    // body before masking.
    return fmt::format("{}... ({} bytes)", SanitizeUtf8(masked.substr(0, kLoggedBytes)), body.size());
}

/// Hides the value after `name=` or `"name": "`, where `afterName` is the end of the name.
void MaskValueAt(std::string& text, std::size_t afterName) {
    // In session=abc&x=1 the joint is "=" and the value ends at "&", which gives session=***&x=1.
    // In "session": "abc" the joint holds a quote and a colon, and the value ends at the next
    // quote.
    const std::size_t start = std::min(text.find_first_not_of("=\": \t\r\n", afterName), text.size());
    const std::string_view joint = std::string_view(text).substr(afterName, start - afterName);
    const bool inJson = joint.starts_with('"') && joint.find(':') != std::string_view::npos;
    // Plain prose such as "session expired" has neither joint and stays as it is.
    if (!inJson && joint != "=") return;
    const std::size_t end = std::min(text.find_first_of(inJson ? "\"" : "&\" \r\n", start), text.size());
    text.replace(start, end - start, kMask);
}

Task<WebResponse> TransmitAsync(WebRequest request, CancellationToken token) {
    const auto& send = PlatformFactory::Current().sendWebRequest;
    if (!send) throw std::runtime_error("the game is offline");
    if (!IsWebAddress(request.address)) throw std::runtime_error("it is not a web address");
    token.ThrowIfCancellationRequested();
    const Task<WebResponse> sending = send(std::move(request), token);
    WebResponse response = co_await sending;
    // Checked again after the wait, so an answer that arrives after a cancellation is dropped.
    token.ThrowIfCancellationRequested();
    // Thrown so that the sender's error text passes through the masking in SendAsync.
    if (response.status == 0) throw std::runtime_error(response.errorText);
    co_return response;
}

}  // namespace

Task<WebResponse> WebRequestHelper::SendAsync(WebClient client, WebMethod method, std::string address,
                                              std::optional<WebContent> content, CancellationToken token) {
    // Made before the address is moved into the request, since the error texts need it afterwards.
    const std::string shownAddress = SanitizeUtf8(MaskSecrets(address));
    if (DebugFlags::Verbose)
        LogInfo("Sending to {}: {}", shownAddress, content ? LogText(content->body) : "");

    WebResponse response;
    try {
        WebRequest request{std::move(client), method, std::move(address), std::move(content)};
        const Task<WebResponse> transmitting = TransmitAsync(std::move(request), token);
        response = co_await transmitting;
    } catch (const OperationCancelled&) {
        response.errorText = "Cancelled: " + shownAddress;
    } catch (const std::exception& error) {
        response.errorText = fmt::format("No answer from {}: {}", shownAddress, LogText(error.what()));
    }
    // After an exception the response still has its default status of 0 and no success, so both
    // kinds of failure end here.
    if (response.status == 0) {
        LogInfo("{}", response.errorText);
        co_return response;
    }

    // A 201 counts as a success here but gets the text "Created", and IsGood still refuses it.
    response.success = response.status >= HttpStatus::kOk && response.status < kFirstUnsuccessfulStatus;
    response.errorText = response.status == HttpStatus::kOk ? "" : StatusName(response.status);
    if (DebugFlags::Verbose) {
        LogInfo("{} {} from {}: {}", response.status, response.errorText, shownAddress,
                LogText(response.body));
    }
    co_return response;
}

std::optional<Json> WebRequestHelper::ReadObject(const WebResponse& response) {
    // Only a 200 with a body is parsed. Valid JSON that is an array or a bare value is also turned
    // down, so callers can look up fields directly.
    std::optional<Json> reply = response.IsGood() ? ParseJson(response.body) : std::nullopt;
    if (reply && !reply->is_object()) reply.reset();
    return reply;
}

std::shared_ptr<Texture2D> WebRequestHelper::ReadTexture(const WebResponse& response) {
    // The side limit is handed to the decoder, so it applies before a texture is made.
    std::optional<Image> image =
        response.IsGood() ? DecodeImage(response.body, kLargestPictureSide) : std::nullopt;
    if (!image) return nullptr;
    image->density = 1;  // whatever the file claims
    return std::make_shared<Texture2D>(GamePlatform::Require().GetGraphicsDevice(), *image);
}

std::string WebRequestHelper::MaskSecrets(std::string_view text) {
    std::string masked(text);
    // A secret may stand anywhere: in a path, a header that is echoed, a reply or an error text.
    const std::string secrets[] = {
        FacebookService::Instance ? FacebookService::Instance->GetAccessToken() : std::string(),
        SocialProfile::Instance ? SocialProfile::Instance->GetSignInValue() : std::string()};
    for (const std::string& secret : secrets) {
        // Empty when there is no service or no value; there is nothing to search for then.
        if (secret.empty()) continue;
        masked = ReplaceAll(masked, secret, kMask);
        // In an address the secret may stand percent-encoded, where the plain search misses it:
        // "a/b" appears as "a%2Fb".
        if (const std::string encoded = UrlEncode(secret); encoded != secret)
            masked = ReplaceAll(masked, encoded, kMask);
    }
    // The second pass goes by field name, and so also hides values other than the player's current
    // ones.
    for (const std::string_view field : kSecretFields) {
        for (std::size_t at = masked.find(field); at != std::string::npos; at = masked.find(field, at)) {
            // Moving past the name lets the search advance. The mask changes the text only from
            // this position on, so the position stays valid.
            at += field.size();
            MaskValueAt(masked, at);
        }
    }
    return masked;
}

}  // namespace game
