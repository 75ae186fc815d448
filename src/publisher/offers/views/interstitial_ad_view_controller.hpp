#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/views/modal.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace host {
class WebView;
}

namespace offers {

class OfferURLHandler;
class OffersTelemetryProxy;

/// What the GUI controller does for the interstitial screen. The screen never takes itself away.
class InterstitialAdViewControllerDelegate {
public:
    /// Take the screen away. It may come from inside the screen's own click.
    virtual void DismissInterstitialAds() = 0;
    /// The screen is about to cover the game; on every page it finishes.
    virtual void InterstitialAdsWillDisplay() = 0;

protected:
    ~InterstitialAdViewControllerDelegate() = default;
};

/// An interstitial offer's page over the whole screen, from the package that was unpacked for it. The page
/// speaks through links: `offers:activate` opens the offer's link, `offers:close` and Escape take the screen
/// away, and `offers-http:` links open through the URL handler. Any other link loads in place.
///
/// The offer must not be null. The URL handler and the delegate must outlive the screen while it is
/// presented; either may be null. A null proxy reports nothing.
class InterstitialAdViewController final : public Modal {
public:
    InterstitialAdViewController(std::shared_ptr<OfferData> offer,
                                 InterstitialAdViewControllerDelegate* delegate,
                                 std::shared_ptr<OffersTelemetryProxy> telemetryProxy,
                                 OfferURLHandler* offerUrlHandler, std::uint32_t orientationMask,
                                 OfferEventData activationData);
    ~InterstitialAdViewController() override;

    /// An address that another program asks the game to open is none of this screen's business.
    bool OpenUrl(const std::string& /*url*/, const std::string& /*sourceApplication*/,
                 const std::string& /*annotation*/) const {
        return false;
    }

    WebView& GetInterstitialWebView() const { return *interstitialWebView_; }
    const std::shared_ptr<OfferData>& GetOffer() const { return offer_; }
    const std::shared_ptr<OffersTelemetryProxy>& GetTelemetryProxy() const { return telemetryProxy_; }
    InterstitialAdViewControllerDelegate* GetDelegate() const { return delegate_; }
    void SetDelegate(InterstitialAdViewControllerDelegate* delegate) { delegate_ = delegate; }
    OfferURLHandler* GetOfferUrlHandler() const { return offerUrlHandler_; }
    const OfferEventData& GetActivationData() const { return activationData_; }
    std::uint32_t GetOrientationMask() const { return orientationMask_; }

private:
    void CreateWebView();
    bool ShouldStartLoad(const std::string& link);
    void Open(const std::string& url, bool embedded);
    void Close();
    void OnFinished();
    void OnFailed(const std::string& reason);
    void DisplayErrorDialogWithMessage(const std::string& message);

    WebView* interstitialWebView_ = nullptr;
    std::shared_ptr<OfferData> offer_;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    InterstitialAdViewControllerDelegate* delegate_;
    OfferURLHandler* offerUrlHandler_;
    OfferEventData activationData_;
    std::uint32_t orientationMask_;
    std::weak_ptr<Modal> errorDialog_;
};

}  // namespace offers
