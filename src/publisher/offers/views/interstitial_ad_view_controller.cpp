/*
 * Shows an offer's unpacked page and turns what the page does into telemetry, opened links and
 * requests to the delegate. The constructor sets up the web view and starts the load; after that,
 * control comes back through the link filter, the load events, the back action and the alert's
 * button. None of these takes the screen away itself: they ask the delegate, and with a null
 * delegate the screen stays up.
 */
#include "publisher/offers/views/interstitial_ad_view_controller.hpp"

#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

namespace offers {
namespace {

// The page's words for what it wants.
constexpr std::string_view kCommandScheme = "offers:";
// A hyphen follows `offers` here where the command scheme has its colon, so no link starts with
// both.
constexpr std::string_view kLinkScheme = "offers-http:";
constexpr std::string_view kActivateCommand = "activate";
constexpr std::string_view kCloseCommand = "close";

}  // namespace

InterstitialAdViewController::InterstitialAdViewController(
    std::shared_ptr<OfferData> offer, InterstitialAdViewControllerDelegate* delegate,
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy, OfferURLHandler* offerUrlHandler,
    std::uint32_t orientationMask, OfferEventData activationData)
    : offer_(std::move(offer)),
      telemetryProxy_(std::move(telemetryProxy)),
      delegate_(delegate),
      offerUrlHandler_(offerUrlHandler),
      activationData_(activationData),
      orientationMask_(orientationMask) {
    const Vector2 screen = Host::Instance->GetScreenSize();
    SetFrame({0, 0, screen.x, screen.y});
    // A page that never offers a way out must not keep the player.
    SetBackAction([this] { Close(); });
    CreateWebView();
    // An alert still open when the screen goes must go with it; the weak pointer yields nothing if
    // none was shown.
    lifetime_ += Dismissed.Subscribe([this] {
        if (const auto dialog = errorDialog_.lock()) dialog->Dismiss();
    });
}

InterstitialAdViewController::~InterstitialAdViewController() = default;

void InterstitialAdViewController::CreateWebView() {
    interstitialWebView_ = &Add<WebView>(GetBounds());
    interstitialWebView_->SetBackground(Color::Transparent);
    interstitialWebView_->SetScrollEnabled(false);
    // The filter and the handlers are set before `LoadPackage`, so a load that reports at once
    // still finds them.
    interstitialWebView_->SetLinkFilter([this](const std::string& link) { return ShouldStartLoad(link); });
    lifetime_ += interstitialWebView_->Finished.Subscribe([this] { OnFinished(); });
    lifetime_ +=
        interstitialWebView_->Failed.Subscribe([this](const std::string& reason) { OnFailed(reason); });
    SetFocus(*interstitialWebView_);
    // An offer whose identifier cannot name a folder has none, and its page fails to load.
    interstitialWebView_->LoadPackage(offer_->GetInterstitialDirectory());
}

// Returns whether the web view itself may follow the link. An unknown command, such as
// `offers:other`, is swallowed without effect.
bool InterstitialAdViewController::ShouldStartLoad(const std::string& link) {
    if (link.starts_with(kCommandScheme)) {
        if (link.ends_with(kActivateCommand)) {
            // An offer without a link still goes through `Open`, which asks for the screen to go
            // all the same.
            const std::string href = offer_->href.value_or("");
            const bool hasStoreId = OfferURLHandler::UrlHasAppStoreId(href);
            if (hasStoreId) offer_->RegisterForOpenAppstoreUrlViaInterstitialComplete();
            Open(href, hasStoreId);
        } else if (link.ends_with(kCloseCommand)) {
            Close();
        }
        return false;
    }
    if (link.starts_with(kLinkScheme)) {
        const bool hasStoreId = OfferURLHandler::UrlHasAppStoreId(link);
        if (hasStoreId) offer_->RegisterForOpenAppstoreUrlViaInterstitialComplete();
        // The link is handed on with its `offers-http:` scheme still in front.
        Open(link, hasStoreId);
        return false;
    }
    return true;
}

// Logs no close event, unlike `Close`. Without a handler the link is dropped, but the dismissal is
// still requested.
void InterstitialAdViewController::Open(const std::string& url, bool embedded) {
    // The screen goes first; the handler opens the link once this click is over.
    if (offerUrlHandler_) {
        offerUrlHandler_->OpenUrlWithDictionaryLater({.url = url,
                                                      .embedded = embedded,
                                                      .orientationMask = orientationMask_,
                                                      .activationData = activationData_});
    }
    if (delegate_) delegate_->DismissInterstitialAds();
}

void InterstitialAdViewController::Close() {
    if (telemetryProxy_) telemetryProxy_->LogInterstitialCloseEventForOffer(*offer_, activationData_);
    if (delegate_) delegate_->DismissInterstitialAds();
}

void InterstitialAdViewController::OnFinished() {
    // A page that finishes after the screen has gone must not cover the game again.
    if (!IsPresented()) return;
    // Ordinary links load in place, so a second page that finishes reports a second open.
    if (telemetryProxy_) telemetryProxy_->LogInterstitialOpenEventForOffer(*offer_, activationData_);
    if (delegate_) delegate_->InterstitialAdsWillDisplay();
}

void InterstitialAdViewController::OnFailed(const std::string& reason) {
    LogError("[Rivave] Failed to load interstitial webview: {}", reason);
    if (!IsPresented()) return;
    DisplayErrorDialogWithMessage(reason);
}

void InterstitialAdViewController::DisplayErrorDialogWithMessage(const std::string& message) {
    auto dialog = CreateAlert("Error", message, {"Close"}, lifetime_.Guard([this](int) {
        if (delegate_) delegate_->DismissInterstitialAds();
    }));
    // The weak pointer is taken before the move below empties `dialog`.
    errorDialog_ = dialog;
    Host::Instance->GetModals().PresentOnTop(std::move(dialog));
}

}  // namespace offers
