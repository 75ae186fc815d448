/*
 * Plays the game against local servers with real offer bubbles on screen and checks that the
 * bubbles give way whenever a dialog or question stands in front. The fixture builds the servers,
 * then the host that routes their names to them, then the platform choices and the factory for the
 * bubbles' GUI, and starts the game layer last. A test gets the offers enabled, finds a floating
 * bubble by probing the view, opens something over it and presses the point where the bubble was.
 * The press has to reach the dialog, the service has to report itself disabled, and the offers UI
 * has to go inactive within a bounded wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/data_folder.hpp"
#include "base/main_thread.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/files/bundle.hpp"
#include "framework/input/touch_panel.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/level/pause_screen.hpp"
#include "game/screens/menu/main_menu_screen.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/popups/notification_prompt_popup.hpp"
#include "game/screens/popups/sign_out_popup.hpp"
#include "game/screens/popups/social_login_popup.hpp"
#include "game/services/ios/offers_ios.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/terms/terms_platform.hpp"
#include "host/host.hpp"
#include "host/net/http_client.hpp"
#include "localservices/local_services.hpp"
#include "platform/wrappers/wux_offers_wrapper.hpp"
#include "popup_fixture.hpp"
#include "publisher/bubblegui/offers_gui.hpp"
#include "publisher/bubblegui/view/bubble_view.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"
#include "publisher/offers/session/offer_session.hpp"
#include "publisher/offers/session/offers_private_session.hpp"
#include "support/game/accepted_terms.hpp"

namespace game {
namespace {

using support::AcceptedTerms;

/// The game with the real offers and their bubbles, fed by the local servers.
class BubblesOverDialogs : public PopupFixture {
protected:
    // The layer starts at the end of this body, through StartWithLayer, so that the servers, the
    // host mapping, the platform choices and the GUI factory are in place by then.
    BubblesOverDialogs() : PopupFixture(Later{}) {
        servers_.emplace(localservices::Folders{Bundle::GetRoot(), DataFolder::Get() / "servers"});
        host_.emplace(Vector2(1280, 720), engine::Translate);
        // Names, port and header are read from servers_, so the servers have to exist before this
        // call.
        host_->GetHttp().MapLocalHosts(servers_->GetHostNames(), servers_->GetPort(),
                                       servers_->GetSecretHeader());
        PlatformFactory::Current().terms.Use<AcceptedTerms>();
        PlatformFactory::Current().offers.Use<OffersIOS>();
        // The bubbles as the game makes them, on its virtual screen.
        gui_ = wrappers::WuxOffersWrapper::UseGUIFactory(
            [this](const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme) {
                // Read when a GUI is made, not when the factory is registered, so the screen size
                // and the game's events are those of that moment.
                const bubblegui::OffersGUIEnvironment environment{.screenSize = host_->GetScreenSize(),
                                                                  .activated = &mainGame->Activated,
                                                                  .deactivated = &mainGame->Deactivated};
                return std::unique_ptr<offers::OfferGUIImplBase>(
                    bubblegui::OffersGUI::OfferGUIWithConfig(config, theme, environment));
            });
        StartWithLayer();
        Step(4);
    }

    // Ends things in the reverse of their start: the layer and the game, then the factory whose
    // lambda uses host_, then the host, then the servers that it talks to. The main thread is
    // reset once all of them are gone.
    ~BubblesOverDialogs() override {
        CloseLayer();
        Kill();
        gui_.Reset();
        host_.reset();
        servers_.reset();
        MainThread::Reset();
    }

    // Runs up to 8000 frames with a sleep of a millisecond before each, which gives work outside
    // the frame loop real time to finish. The condition is tested before a frame is spent, so one
    // that already holds costs nothing. It is evaluated once more for the answer, so it must bear
    // repeated calls.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 8000 && !condition(); ++tries, Step())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }

    // Gives null while no shared session exists, and also when the session's GUI is of another
    // type, since the cast then fails. Callers have to expect null at any time.
    static bubblegui::BubbleView* FindView() {
        if (!offers::OffersPrivateSession::HasSharedInstance()) return nullptr;
        auto* gui = dynamic_cast<bubblegui::OffersGUI*>(
            offers::OffersPrivateSession::SharedInstance().GetOfferGUIController().GetOfferGUI());
        return gui ? gui->GetOfferGUIViewControllerImpl().GetBubbleView() : nullptr;
    }

    /// A back-buffer point on which a press would be a bubble's, now.
    static std::optional<Vector2> FindBubble() {
        bubblegui::BubbleView* view = FindView();
        if (!view || !view->IsShowing()) return {};
        // Probes the middles of cells of 24 pixels, row by row from the top left: x runs 12, 36
        // and so on to 1260, y to 708. A bubble narrower than a cell could lie between the points,
        // and the first point that hits is the answer.
        for (float y = 12; y < 720; y += 24) {
            for (float x = 12; x < 1280; x += 24) {
                if (view->PointInside(view->ToViewPoint({x, y}))) return Vector2(x, y);
            }
        }
        return {};
    }

    /// Waits for a bubble to float in, past the wait before the very first showing.
    [[nodiscard]] std::optional<Vector2> WaitForBubble() {
        // Moves the calendar on in one go, so the 31 seconds need not be spent in frames.
        calendar.Advance(TimeSpan::FromSeconds(31));
        std::optional<Vector2> point;
        const bool found = WaitUntil([&] {
            point = FindBubble();
            return point.has_value();
        });
        return found ? point : std::nullopt;
    }

    /// Presses and lets go at the point; answers whether the element saw the press.
    bool PressReaches(UiElement& element, Vector2 point) {
        bool reached = false;
        // The handler writes to the local variable above, so the subscription is a local declared
        // after it and ends before it.
        const Subscription seen =
            element.PointerPreview.Subscribe([&](UiElement&, PointerRecord&) { reached = true; });
        // Press and release go out in frames of their own, so the game sees one after the other.
        // The release is sent even if the press reached nothing, which leaves no finger down for
        // the next check.
        for (const auto state : {TouchLocationState::Pressed, TouchLocationState::Released}) {
            platform.GetInput().SendTouch(0, state, point);
            Step();
        }
        return reached;
    }

    // Optionals, so that the constructor body can build them after the base and the destructor can
    // end them in a fixed order.
    std::optional<localservices::LocalServices> servers_;
    std::optional<host::Host> host_;
    Subscription gui_;
};

// The main menu asks for the bubbles; a dialog over it sends them away, and they float back once it closes.
TEST_F(BubblesOverDialogs, ADialogOverTheMenuSendsTheBubblesAwayUntilItCloses) {
    // Holds factories rather than finished popups, so each dialog is built in its own round, after
    // a bubble has been found.
    const struct {
        const char* name;
        std::function<std::shared_ptr<UiElement>()> make;
    } dialogs[] = {
        {"login", [] { return std::make_shared<SocialLoginPopup>(); }},
        {"sign out", [] { return std::make_shared<SignOutPopup>(); }},
        {"reminders", [] { return std::make_shared<NotificationPromptPopup>(); }},
    };
    OffersService::Instance->SetEnabled(true);
    for (const auto& dialog : dialogs) {
        const std::optional<Vector2> bubble = WaitForBubble();
        ASSERT_TRUE(bubble) << dialog.name;

        const auto popup = Open(dialog.make());
        EXPECT_FALSE(OffersService::Instance->IsEnabled()) << dialog.name;
        // The bubble may still be on its way out here, as the wait for the inactive UI comes
        // afterwards. The press at its old place must go to the popup already.
        EXPECT_TRUE(PressReaches(*popup, *bubble)) << dialog.name;
        EXPECT_TRUE(WaitUntil([] { return !offers::OfferSession::IsUIActive(); })) << dialog.name;

        EngineServices::UiHost->Close(*popup);
        Step();
        EXPECT_TRUE(OffersService::Instance->IsEnabled()) << dialog.name;
    }
    EXPECT_TRUE(WaitForBubble());
}

// The pause screen shows the bubbles itself; a question of the level closes it and sends them away, and
// going back to the pause screen brings them again.
TEST_F(BubblesOverDialogs, ThePauseScreenHasTheBubblesAndAQuestionInItsPlaceHasNone) {
    GameManager::Instance->GetLevelData().captions = {{"One"}};
    const auto pause = std::make_shared<PauseScreen>();
    const auto question = MessagePopupFactory::CreateKeyedPopupA();
    // Building the pause screen does not enable the offers; opening it does.
    EXPECT_FALSE(OffersService::Instance->IsEnabled());

    Open(pause);
    EXPECT_TRUE(OffersService::Instance->IsEnabled());
    const std::optional<Vector2> bubble = WaitForBubble();
    ASSERT_TRUE(bubble);

    // The pause screen is closed first, so the question stands in its place and not on top of it.
    EngineServices::UiHost->Close(*pause);
    Open(question);
    EXPECT_FALSE(OffersService::Instance->IsEnabled());
    EXPECT_TRUE(PressReaches(*question, *bubble));
    EXPECT_TRUE(WaitUntil([] { return !offers::OfferSession::IsUIActive(); }));

    EngineServices::UiHost->Close(*question);
    // The same object is opened a second time, so the offers must be enabled on each opening and
    // not just on the first.
    Open(pause);
    EXPECT_TRUE(WaitForBubble());

    EngineServices::UiHost->Close(*pause);
    Step();
    // The service was off before the pause screen opened and is off again after it. In the dialog
    // test it was on before and comes back on.
    EXPECT_FALSE(OffersService::Instance->IsEnabled());
    EXPECT_TRUE(WaitUntil([] { return !offers::OfferSession::IsUIActive(); }));
    pause->Release();
}

// Back on the main menu asks whether to quit; the question sends the menu's bubbles away, and No brings them
// back with the menu.
TEST_F(BubblesOverDialogs, TheQuestionWhetherToQuitSendsTheMenusBubblesAway) {
    const auto menu = layer->Add<MainMenuScreen>();
    menu->Show();
    Step();
    // Showing the menu has enabled the offers; this test does not call SetEnabled itself.
    EXPECT_TRUE(OffersService::Instance->IsEnabled());
    const std::optional<Vector2> bubble = WaitForBubble();
    ASSERT_TRUE(bubble);

    HitKey(Keys::Escape);
    const UiElementPtr question = playtest::Find("QuitQuestion");
    ASSERT_TRUE(question);
    EXPECT_FALSE(OffersService::Instance->IsEnabled());
    EXPECT_TRUE(PressReaches(*question, *bubble));
    EXPECT_TRUE(WaitUntil([] { return !offers::OfferSession::IsUIActive(); }));

    Tap("No");
    EXPECT_FALSE(Shows("QuitQuestion"));
    EXPECT_TRUE(OffersService::Instance->IsEnabled());
    // Answering No must do no more than close the question, so no exit may have been requested.
    EXPECT_FALSE(mainGame->IsExitRequested());
    EXPECT_TRUE(WaitForBubble());
    menu->Release();
}

}  // namespace
}  // namespace game
