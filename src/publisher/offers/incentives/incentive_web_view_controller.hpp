#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/views/modal.hpp"
#include "publisher/offers/incentives/incentive.hpp"
#include "publisher/offers/incentives/incentive_config.hpp"
#include "publisher/offers/links/modal_app_store_handler.hpp"
#include "publisher/offers/net/fire_and_forget_http.hpp"
#include "publisher/offers/support/resource_bundle.hpp"

namespace host {
class Button;
class WebView;
}  // namespace host

namespace offers {

class ActivityIndicator;
class ClientFactory;
class OffersTelemetryProxy;

/// Which of an incentive's dialogs a page is.
enum class IncentiveDialogType { Other = 0, Available = 1, Pending = 2, CriteriaMet = 3, Awarded = 4 };

/// Told what became of an incentive's dialog; every notice comes on a later turn.
class IncentiveWebViewControllerDelegate {
public:
    virtual void DismissIncentiveWebView(IncentiveDialogType type) = 0;
    virtual void IncentiveDataChangeNotification(const Incentive& incentive) = 0;
    virtual void ApplyAwardNotification() = 0;

protected:
    ~IncentiveWebViewControllerDelegate() = default;
};

/// One of an incentive's dialogs: the server's page over the dimmed game, with a close button. The page's
/// `incentives-http` links ask the incentives server, and no other, to move the incentive on; its answer
/// may open the store sheet for the promoted game, or grant the award.
///
/// The delegate and the client factory must outlive the dialog while it is presented.
class IncentiveWebViewController final : public Modal,
                                         public FireAndForgetObserver,
                                         public ModalAppStoreHandlerDelegate {
public:
    struct Inputs {
        std::string startUrl;
        IncentiveWebViewControllerDelegate* delegate = nullptr;
        std::shared_ptr<OffersTelemetryProxy> telemetryProxy;
        ClientFactory* clientFactory = nullptr;
        std::uint32_t orientationMask = 0;
        Incentive incentive;
        std::optional<IncentiveConfig> incentiveConfig;
    };

    explicit IncentiveWebViewController(Inputs inputs);
    ~IncentiveWebViewController() override;

    static IncentiveDialogType GetDialogTypeForUrl(const std::string& url);

    /// What the close button does.
    void DismissDialog();

    void FireAndForgetFinished(FireAndForgetHTTP& request, bool success, int status,
                               const std::optional<std::string>& body, const std::string& url) override;
    void OnModalAppStorePresented() override {}
    void OnModalAppStoreDismissed() override;

    IncentiveDialogType GetDialogType() const { return dialogType_; }
    const std::string& GetStartUrl() const { return startUrl_; }
    const Incentive& GetIncentive() const { return incentive_; }
    WebView& GetEmbeddedWebView() const { return *embeddedWebView_; }
    Button* GetCloseButton() const { return closeButton_; }
    bool HasStatusRequest() const { return fnf_ != nullptr; }
    /// Whether the grey wheel in the middle turns: while a page loads, and while the server is asked.
    bool IsActivityIndicatorSpinning() const;

private:
    bool ShouldStartLoad(const std::string& link);
    void SendStatusRequest(const std::string& url);
    void ProcessStatusBody(const std::string& body);
    void LogUserEvent(const std::string& url);
    void LogDialogEvent(bool display);
    void ShowErrorAlert(const std::string& message);
    void CreateCloseButton();
    void SetSpinning(bool spinning);

    bool didPostEmbedOpenTelemetry_ = false;
    WebView* embeddedWebView_ = nullptr;
    Button* closeButton_ = nullptr;
    ActivityIndicator* activityIndicator_ = nullptr;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::string startUrl_;
    IncentiveWebViewControllerDelegate* delegate_;
    ResourceBundle bundle_;
    ClientFactory* clientFactory_;
    std::unique_ptr<FireAndForgetHTTP> fnf_;
    Incentive incentive_;
    std::optional<IncentiveConfig> incentiveConfig_;
    ModalAppStoreHandler appstoreHandler_;
    std::uint32_t orientationMask_;
    IncentiveDialogType dialogType_;
    bool dismissed_ = false;
    bool storeSheetOpen_ = false;
    std::weak_ptr<Modal> errorDialog_;
};

}  // namespace offers
