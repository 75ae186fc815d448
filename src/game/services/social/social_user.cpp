/*
 * Fetches a user's name and photo from the social network by numeric id, through FacebookService.
 */
#include "game/services/social/social_user.hpp"

#include <nlohmann/json.hpp>

#include "game/services/social/facebook_service.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {

Task<> SocialUser::FetchNameAsync() {
    // The name is stored after the wait, so the coroutine keeps its user alive until then. The
    // user must be owned by a shared_ptr.
    const auto keepAlive = shared_from_this();
    const auto fetching =
        FacebookService::Instance->GetAsync("/" + std::to_string(id_), {{"fields", "name"}});
    const std::optional<Json> reply = WebRequestHelper::ReadObject(co_await fetching);
    if (auto name = reply ? FindString(*reply, "name") : std::nullopt) SetDisplayName(std::move(*name));
}

Task<std::string> SocialUser::GetDisplayNameAsync() {
    const auto keepAlive = shared_from_this();
    // Only an empty name costs a request; the result is still empty if that fails.
    if (GetDisplayName().empty()) co_await FetchNameAsync();
    co_return GetDisplayName();
}

Task<> SocialUser::RequestPhotoAsync(PhotoCallback callback, CancellationToken token, bool /*exclusive*/) {
    const auto loading =
        FacebookService::Instance->GetPictureAsync(std::to_string(id_), PictureKind::Square, IsLocal());
    const std::shared_ptr<Texture2D> photo = co_await loading;
    // Without a photo, or once cancelled, the callback is not called at all.
    if (photo && !token.IsCancellationRequested()) callback(photo);
}

}  // namespace game
