#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/format_text.hpp"
#include "framework/math/vector2.hpp"
#include "host/prelude.hpp"

namespace host {

class GameService;
class HttpClient;
class ModalPresenter;
class NotificationCentre;
class Store;

/// Everything that a phone would supply to the game. It is made after the `GamePlatform` and the data folder,
/// before the game, and outlives the game. The social and ad clients are made by whoever uses them.
class Host : public Singleton<Host> {
public:
    using Translator = std::function<std::string(std::string_view)>;

    /// A point is a unit of the game's virtual screen, whose size this is. `translator` turns the host's
    /// English texts into the player's language.
    explicit Host(Vector2 screenSize, Translator translator = {});
    ~Host();

    Vector2 GetScreenSize() const { return screenSize_; }

    HttpClient& GetHttp() const { return *http_; }
    ModalPresenter& GetModals() const { return *modals_; }
    Store& GetStore() const { return *store_; }
    GameService& GetGameService() const { return *gameService_; }
    NotificationCentre& GetNotifications() const { return *notifications_; }

    /// Hands an http, https or mailto address to the desktop. Where the desktop cannot open it, as where it
    /// has no program that opens addresses, an http or https page is shown instead in a panel of the game's
    /// own, under `title`, with a Close button. False when the address went nowhere.
    bool OpenUrl(const std::string& url, std::string title = {});
    /// Raised with each address that `OpenUrl` was asked for.
    Event<const std::string&> UrlOpened;
    /// Asks the game to end, saving as it does when the window is closed: a view's way out in full screen.
    Event<> QuitRequested;

    /// The text in the player's language, with its placeholders filled.
    template <typename... Arguments>
    static std::string Localize(std::string_view english, const Arguments&... arguments) {
        const Translator& translator = Instance->translator_;
        return FormatText(translator ? translator(english) : std::string(english), arguments...);
    }

private:
    Vector2 screenSize_;
    Translator translator_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<ModalPresenter> modals_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<GameService> gameService_;
    std::unique_ptr<NotificationCentre> notifications_;
};

}  // namespace host
