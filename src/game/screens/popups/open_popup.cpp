/*
 * Puts popups on the UI host and takes them off again. OpenPopup and OpenQuestion hand back the
 * subscription that does the closing, so the caller has to keep it for as long as the popup may be
 * open. DismissPopup works without one, straight on the popup's layer.
 */
#include "game/screens/popups/open_popup.hpp"

#include <functional>
#include <memory>
#include <utility>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

Subscription OpenPopup(const std::shared_ptr<PopupBase>& popup, std::function<void()> closed) {
    // Subscribed first: a popup with nothing to show closes as it opens.
    Subscription subscription = popup->Closed.Subscribe([closed = std::move(closed)](PopupBase& sender) {
        // Closed before the callback runs, so the callback can already open the next popup.
        EngineServices::UiHost->Close(sender);
        if (closed) closed();
    });
    EngineServices::UiHost->Show(popup);
    return subscription;
}

Subscription OpenQuestion(const std::shared_ptr<ChoiceMessageScreen>& question) {
    EngineServices::UiHost->Show(question);
    return question->Answered.Subscribe(
        [](ChoiceMessageScreen& sender) { EngineServices::UiHost->Close(sender); });
}

void DismissPopup(UiElement& popup) {
    // A popup without a parent makes the cast give null, which is how one that is not open is
    // recognised.
    auto* layer = dynamic_cast<ElementGroup*>(popup.GetParent());
    if (!layer || !EngineServices::UiHost) return;
    if (layer == EngineServices::UiHost->GetTopLayer() && layer->IsTop(popup)) {
        EngineServices::UiHost->Close(popup);
        return;
    }
    // Pop may drop the last reference to the popup, which is still used below.
    const UiElementPtr keep = popup.KeepAlive();
    layer->Pop(popup);
    popup.Hide();
    popup.SetParent(nullptr);
}

void HideOffersWhileShown(UiElement& element, Lifetime& lifetime) {
    // Shared by both handlers. A second popup opened over the first finds the offers already
    // disabled, stores false and leaves them off when it hides; the first one then brings them
    // back.
    const auto wasEnabled = std::make_shared<bool>(false);
    lifetime += element.Shown.Subscribe([wasEnabled] {
        *wasEnabled = OffersService::Instance->IsEnabled();
        OffersService::Instance->SetEnabled(false);
    });
    lifetime += element.Hidden.Subscribe([wasEnabled] {
        // Resetting the flag makes a repeated Hidden harmless.
        if (std::exchange(*wasEnabled, false)) OffersService::Instance->SetEnabled(true);
    });
}

}  // namespace game
