/*
 * Shows a web page over the game inside a picture frame, with a close area in the corner. The
 * constructor builds the layers and starts the page; from then on the link filter decides which
 * links the page may follow and which go to the URL handler instead. Closing runs through the
 * delegate, which does the actual dismissal, while telemetry records opening, closing and the
 * links handed over. Delegate, telemetry and handler may each be null, and the matching step is
 * then left out.
 */
#include "publisher/offers/views/embedded_web_view_controller.hpp"

#include "host/host.hpp"
#include "host/views/controls.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

namespace offers {
namespace {

/// Links that leave the game: the prefix becomes `http`, so that `embed-externals:` is https.
constexpr std::string_view kExternalPrefix = "embed-external";
constexpr const char* kOverlayImage = "embeddedwebview_fg";

}  // namespace

EmbeddedWebViewController::EmbeddedWebViewController(std::string urlString,
                                                     EmbeddedWebViewControllerDelegate* delegate,
                                                     std::shared_ptr<OffersTelemetryProxy> telemetryProxy,
                                                     ResourceBundle bundle, OfferURLHandler* offerUrlHandler,
                                                     std::uint32_t orientationMask,
                                                     OfferEventData activationData)
    : telemetryProxy_(std::move(telemetryProxy)),
      startUrl_(std::move(urlString)),
      delegate_(delegate),
      bundle_(std::move(bundle)),
      offerUrlHandler_(offerUrlHandler),
      activationData_(activationData),
      orientationMask_(orientationMask) {
    // Laid out on the real screen, which is wider than it is high.
    const Vector2 screen = Host::Instance->GetScreenSize();
    SetFrame({0, 0, screen.x, screen.y});
    SetBackdrop(Color::Black * 0.5f);
    // Bottom to top: the frame, the page, the close area.
    CreateOverlay();
    CreateWebViewWithUrl(startUrl_);
    CreateCloseButton();
    // Back takes the same way as the close button, so it is logged as a close too.
    SetBackAction([this] { CloseEmbeddedWebView(); });
    // An error dialog is presented separately, so it has to be taken down when this view goes. It
    // is held weakly, and one that is already gone is skipped.
    lifetime_ += Dismissed.Subscribe([this] {
        if (const auto dialog = errorDialog_.lock()) dialog->Dismiss();
    });
}

EmbeddedWebViewController::~EmbeddedWebViewController() = default;

void EmbeddedWebViewController::CreateWebViewWithUrl(const std::string& url) {
    embeddedWebView_ = &Add<WebView>(GetBounds().Inset(kPageMargin));
    // The filter and both subscriptions are in place before `LoadUrl` at the end, so that the
    // first page cannot slip past them.
    embeddedWebView_->SetLinkFilter([this](const std::string& link) { return ShouldStartLoad(link); });
    lifetime_ += embeddedWebView_->Finished.Subscribe([this] { OnFinished(); });
    lifetime_ += embeddedWebView_->Failed.Subscribe([](const std::string& reason) {
        // The page stays as it was, and the player closes it.
        LogError("[Rivave] Failed to load embedded webview: {}", reason);
    });
    SetFocus(*embeddedWebView_);
    embeddedWebView_->LoadUrl(url);
}

std::optional<Image> EmbeddedWebViewController::GetOverlayImage() const {
    return bundle_.LoadImage(kOverlayImage);
}

std::optional<NinePatchImage> EmbeddedWebViewController::GetOverlayNinePatchImage() const {
    return NinePatchImageFromImage(GetOverlayImage(), kOverlayInset);
}

void EmbeddedWebViewController::CreateOverlay() {
    // Without the picture there is no frame, but the page and the close area work as before.
    if (auto overlay = GetOverlayNinePatchImage())
        overlayView_ = &Add<ImageView>(GetBounds(), std::move(overlay->image), overlay->caps);
}

void EmbeddedWebViewController::CreateCloseButton() {
    // Measured from the right edge, so the area stays in the top right corner at any screen width.
    const float width = GetBounds().width;
    // No caption and no colour: the frame's picture shows the cross.
    closeButton_ = &Add<Button>(Box{width - kCloseButtonOffset, 0, kCloseButtonSize, kCloseButtonSize}, "",
                                Color::Transparent, [this] { CloseEmbeddedWebView(); });
}

// True lets the page follow the link itself. False keeps the current page, because the link has
// been passed to `Open`. Store links are tested first, so one that also bears the external prefix
// is treated as a store link.
bool EmbeddedWebViewController::ShouldStartLoad(const std::string& link) {
    if (OfferURLHandler::UrlHasAppStoreId(link)) {
        if (telemetryProxy_)
            telemetryProxy_->LogEmbedActivateForGameId(OfferURLHandler::AppStoreIdFromUrl(link).value_or(""));
        // The store sheet comes over this view, which stays.
        Open(link, true);
        return false;
    }
    if (link.starts_with(kExternalPrefix)) {
        // Only the prefix is cut, and what follows stays: `embed-external:` becomes `http:`, and
        // `embed-externals:` keeps its `s` and becomes `https:`.
        const std::string external = "http" + link.substr(kExternalPrefix.size());
        if (telemetryProxy_) telemetryProxy_->LogEmbedActivateForUrl(external);
        // The handler asks before the link leaves the game; this view stays behind its dialog.
        Open(external, false);
        return false;
    }
    return true;
}

void EmbeddedWebViewController::Open(const std::string& url, bool embedded) {
    // Without a handler the link goes nowhere, since `ShouldStartLoad` has refused it to the page
    // as well.
    if (!offerUrlHandler_) return;
    offerUrlHandler_->OpenUrlWithDictionary({.url = url,
                                             .embedded = embedded,
                                             .orientationMask = orientationMask_,
                                             .activationData = activationData_});
}

void EmbeddedWebViewController::OnFinished() {
    // A page that finishes after the player closed the view opened nothing.
    if (didPostEmbedOpenTelemetry_ || !IsPresented()) return;
    // Reached once per view: later pages finish too, but the flag set below stops them. The log
    // names the start address, whichever page has finished.
    if (delegate_) delegate_->EmbeddedWebViewWillDisplay();
    if (telemetryProxy_) telemetryProxy_->LogEmbedOpenForUrl(startUrl_);
    didPostEmbedOpenTelemetry_ = true;
}

void EmbeddedWebViewController::CloseEmbeddedWebView() {
    // Logged before the delegate is told, since that call may end this view. A page that never
    // finished gives a close without an open.
    if (telemetryProxy_) telemetryProxy_->LogEmbedCloseForUrl(startUrl_);
    DismissEmbeddedWebViewViaDelegate();
}

void EmbeddedWebViewController::DismissEmbeddedWebViewViaDelegate() {
    // With no delegate the view stays up, as nothing here dismisses it directly.
    if (delegate_) delegate_->DismissEmbeddedWebView();
}

void EmbeddedWebViewController::DisplayErrorDialogWithMessage(const std::string& message) {
    // The dialog's button leads straight to the delegate, so this way out logs no close. The
    // callback uses `this` and is therefore tied to `lifetime_`.
    auto dialog = CreateAlert(bundle_.GetText("Error-Dialog-Title"), message, {bundle_.GetText("Close")},
                              lifetime_.Guard([this](int) { DismissEmbeddedWebViewViaDelegate(); }));
    // Must come before the move below, which leaves `dialog` empty.
    errorDialog_ = dialog;
    Host::Instance->GetModals().PresentOnTop(std::move(dialog));
}

}  // namespace offers
