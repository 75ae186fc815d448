#include "host/host.hpp"

#include "base/frame_disposal.hpp"
#include "framework/game/desktop.hpp"
#include "host/net/http_client.hpp"
#include "host/services/game_service.hpp"
#include "host/services/notification_centre.hpp"
#include "host/services/store.hpp"
#include "host/views/modal_presenter.hpp"

namespace host {

Host::Host(Vector2 screenSize, Translator translator)
    : screenSize_(screenSize),
      translator_(std::move(translator)),
      http_(std::make_unique<HttpClient>()),
      modals_(std::make_unique<ModalPresenter>(screenSize)),
      store_(std::make_unique<Store>()),
      gameService_(std::make_unique<GameService>()),
      notifications_(std::make_unique<NotificationCentre>()) {}

Host::~Host() {
    // Modals point at the services, so they go first.
    modals_->Clear();
    FrameDisposal::Flush();
}

bool Host::OpenUrl(const std::string& url) {
    UrlOpened.Raise(url);
    return Desktop::OpenUrl(http_->ResolveLocalUrl(url));
}

}  // namespace host
