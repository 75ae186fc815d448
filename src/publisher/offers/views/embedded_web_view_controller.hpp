#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/views/modal.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/support/nine_patch.hpp"
#include "publisher/offers/support/resource_bundle.hpp"

namespace host {
class Button;
class ImageView;
class WebView;
}  // namespace host

namespace offers {

class OfferURLHandler;
class OffersTelemetryProxy;

/// What the GUI controller does for the embedded web view. The view never takes itself away.
class EmbeddedWebViewControllerDelegate {
public:
    /// Take the view away. It may come from inside the view's own click.
    virtual void DismissEmbeddedWebView() = 0;
    /// The first page has finished and the view covers the game.
    virtual void EmbeddedWebViewWillDisplay() = 0;

protected:
    ~EmbeddedWebViewControllerDelegate() = default;
};

/// A web page inside the game, in the theme's frame over the dimmed game. Store links in the page open the
/// store sheet over it; `embed-external` links leave the game after the leaving dialog. The close area at the
/// top right has no picture of its own: the frame shows the cross. Escape acts as that area.
///
/// The URL handler and the delegate must outlive the view while it is presented; either may be null. A null
/// proxy reports nothing.
class EmbeddedWebViewController final : public Modal {
public:
    /// Of the frame's picture, on every side.
    static constexpr float kOverlayInset = 64;
    /// Between the screen's edge and the page.
    static constexpr float kPageMargin = 28;
    /// The close area lies this far from the right edge, at the top.
    static constexpr float kCloseButtonOffset = 48;
    static constexpr float kCloseButtonSize = 30;

    EmbeddedWebViewController(std::string urlString, EmbeddedWebViewControllerDelegate* delegate,
                              std::shared_ptr<OffersTelemetryProxy> telemetryProxy, ResourceBundle bundle,
                              OfferURLHandler* offerUrlHandler, std::uint32_t orientationMask,
                              OfferEventData activationData);
    ~EmbeddedWebViewController() override;

    /// What the close area does: reports the close and asks the delegate to take the view away.
    void CloseEmbeddedWebView();
    /// An alert whose dismissal closes the view. The view itself never shows one.
    void DisplayErrorDialogWithMessage(const std::string& message);
    /// An address that another program asks the game to open is none of this view's business.
    bool OpenUrl(const std::string& /*url*/, const std::string& /*sourceApplication*/,
                 const std::string& /*annotation*/) const {
        return false;
    }

    /// The theme's frame picture, read afresh; null when the theme has none.
    std::optional<Image> GetOverlayImage() const;
    /// That picture with its border of `kOverlayInset` on every side.
    std::optional<NinePatchImage> GetOverlayNinePatchImage() const;

    bool GetDidPostEmbedOpenTelemetry() const { return didPostEmbedOpenTelemetry_; }
    WebView& GetEmbeddedWebView() const { return *embeddedWebView_; }
    /// Null when the theme has no frame picture.
    ImageView* GetOverlayView() const { return overlayView_; }
    Button& GetCloseButton() const { return *closeButton_; }
    const std::shared_ptr<OffersTelemetryProxy>& GetTelemetryProxy() const { return telemetryProxy_; }
    const std::string& GetStartUrl() const { return startUrl_; }
    EmbeddedWebViewControllerDelegate* GetDelegate() const { return delegate_; }
    void SetDelegate(EmbeddedWebViewControllerDelegate* delegate) { delegate_ = delegate; }
    const ResourceBundle& GetBundle() const { return bundle_; }
    OfferURLHandler* GetOfferUrlHandler() const { return offerUrlHandler_; }
    const OfferEventData& GetActivationData() const { return activationData_; }
    std::uint32_t GetOrientationMask() const { return orientationMask_; }

private:
    void CreateWebViewWithUrl(const std::string& url);
    void CreateOverlay();
    void CreateCloseButton();
    bool ShouldStartLoad(const std::string& link);
    void Open(const std::string& url, bool embedded);
    void OnFinished();
    void DismissEmbeddedWebViewViaDelegate();

    bool didPostEmbedOpenTelemetry_ = false;
    WebView* embeddedWebView_ = nullptr;
    ImageView* overlayView_ = nullptr;
    Button* closeButton_ = nullptr;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::string startUrl_;
    EmbeddedWebViewControllerDelegate* delegate_;
    ResourceBundle bundle_;
    OfferURLHandler* offerUrlHandler_;
    OfferEventData activationData_;
    std::uint32_t orientationMask_;
    std::weak_ptr<Modal> errorDialog_;
};

}  // namespace offers
