#include "host/host.hpp"

#include "base/frame_disposal.hpp"
#include "framework/game/desktop.hpp"
#include "host/net/http_client.hpp"
#include "host/net/url.hpp"
#include "host/services/game_service.hpp"
#include "host/services/notification_centre.hpp"
#include "host/services/store.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"

namespace host {
namespace {

/// Points: the page in the panel that shows an address where the desktop cannot.
constexpr Vector2 kPageSize{1040, 470};

}  // namespace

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

bool Host::OpenUrl(const std::string& url, std::string title) {
    UrlOpened.Raise(url);
    if (Desktop::OpenUrl(http_->ResolveLocalUrl(url))) return true;
    // A player who agreed to leave the game for a page would otherwise see nothing happen at all.
    const auto parts = Url::Parse(url);
    if (!parts || !parts->IsWeb()) return false;
    auto sheet = std::make_shared<Sheet>(std::move(title), kPageSize.x);
    sheet->Add<WebView>(sheet->Reserve(kPageSize.y)).LoadUrl(url);
    sheet->AddChoices({{.caption = Localize("Close"), .color = palette::kBlue}}, 0);
    modals_->PresentOnTop(std::move(sheet));
    return true;
}

}  // namespace host
