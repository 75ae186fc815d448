#include "publisher/offers/incentives/incentive_web_view_controller.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"
#include "host/net/url.hpp"
#include "host/views/controls.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "publisher/offers/support/uuid_utils.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

namespace offers {
namespace {

constexpr std::string_view kStatusScheme = "incentives-http";
constexpr const char* kCloseImage = "close";
// Points.
constexpr float kIndicatorSize = 48;

/// Whether the address is on the server, scheme, host and port alike.
bool IsOnServer(const std::string& url, const std::string& server) {
    const auto parts = Url::Parse(url);
    const auto expected = Url::Parse(server);
    return parts && expected && parts->IsWeb() && parts->scheme == expected->scheme &&
           parts->host == expected->host && parts->port == expected->port;
}

}  // namespace

/// A wheel of grey dots whose darkest dot goes round while something is on its way.
class ActivityIndicator final : public View {
public:
    explicit ActivityIndicator(const Box& frame) : View(frame) { SetVisible(false); }

    void SetSpinning(bool spinning) {
        SetVisible(spinning);
        ticking_.Reset();
        if (spinning) Tick();
    }

private:
    static constexpr int kDots = 8;
    static constexpr TimeSpan kStep = TimeSpan::FromMilliseconds(100);

    void Tick() {
        step_ = (step_ + 1) % kDots;
        Invalidate();
        ticking_ = MainThread::PostAfter(kStep, [this] { Tick(); });
    }

    void Draw(Canvas& canvas) override {
        const Box bounds = GetBounds();
        const float dot = bounds.width / 6;
        const float radius = (bounds.width - dot) / 2;
        for (int i = 0; i < kDots; ++i) {
            const double angle = 2 * std::numbers::pi * i / kDots;
            const float x = bounds.width / 2 + radius * static_cast<float>(std::sin(angle));
            const float y = bounds.height / 2 - radius * static_cast<float>(std::cos(angle));
            const float fade = static_cast<float>((i - step_ + kDots) % kDots + 1) / kDots;
            canvas.Fill({x - dot / 2, y - dot / 2, dot, dot}, palette::kMist * fade, dot / 2);
        }
    }

    int step_ = 0;
    Subscription ticking_;
};

IncentiveDialogType IncentiveWebViewController::GetDialogTypeForUrl(const std::string& url) {
    if (url.find("availableDialog") != std::string::npos) return IncentiveDialogType::Available;
    if (url.find("pendingDialog") != std::string::npos) return IncentiveDialogType::Pending;
    if (url.find("criteriaMetDialog") != std::string::npos) return IncentiveDialogType::CriteriaMet;
    if (url.find("awardedDialog") != std::string::npos) return IncentiveDialogType::Awarded;
    return IncentiveDialogType::Other;
}

IncentiveWebViewController::IncentiveWebViewController(Inputs inputs)
    : telemetryProxy_(std::move(inputs.telemetryProxy)),
      startUrl_(std::move(inputs.startUrl)),
      delegate_(inputs.delegate),
      bundle_("incentives"),
      clientFactory_(inputs.clientFactory),
      incentive_(std::move(inputs.incentive)),
      incentiveConfig_(std::move(inputs.incentiveConfig)),
      appstoreHandler_(this),
      orientationMask_(inputs.orientationMask),
      dialogType_(GetDialogTypeForUrl(startUrl_)) {
    const Vector2 screen = Host::Instance->GetScreenSize();
    SetFrame({0, 0, screen.x, screen.y});
    SetBackdrop(Color::Black * 0.5f);

    embeddedWebView_ = &Add<WebView>(GetBounds());
    embeddedWebView_->SetBackground(Color::Transparent);
    embeddedWebView_->SetLinkFilter([this](const std::string& link) { return ShouldStartLoad(link); });
    const Box page = embeddedWebView_->GetFrame();
    activityIndicator_ = &Add<ActivityIndicator>(Box{page.x + (page.width - kIndicatorSize) / 2,
                                                     page.y + (page.height - kIndicatorSize) / 2,
                                                     kIndicatorSize, kIndicatorSize});
    lifetime_ += embeddedWebView_->Finished.Subscribe([this] {
        if (!fnf_) SetSpinning(false);
        // A page that finishes after the dialog went was never seen.
        if (dismissed_ || std::exchange(didPostEmbedOpenTelemetry_, true)) return;
        LogDialogEvent(true);
    });
    lifetime_ += embeddedWebView_->Failed.Subscribe([this](const std::string& reason) {
        LogError("[Rivave] Failed to load incentive webview: {}", reason);
        if (!fnf_) SetSpinning(false);
        if (!dismissed_) ShowErrorAlert(reason);
    });
    SetFocus(*embeddedWebView_);
    CreateCloseButton();
    SetBackAction([this] { DismissDialog(); });
    lifetime_ += Dismissed.Subscribe([this] {
        if (const auto dialog = errorDialog_.lock()) dialog->Dismiss();
    });
    SetSpinning(true);
    embeddedWebView_->LoadUrl(startUrl_);
}

IncentiveWebViewController::~IncentiveWebViewController() = default;

void IncentiveWebViewController::CreateCloseButton() {
    auto image = bundle_.LoadImage(kCloseImage);
    if (!image) return LogWarning("[Rivave] The incentives bundle has no close button");
    const Vector2 size(static_cast<float>(image->width), static_cast<float>(image->height));
    // The picture sits in the middle of a tap area twice its size.
    Add<ImageView>(Box{size.x / 2, size.y / 2, size.x, size.y}, std::move(*image));
    closeButton_ =
        &Add<Button>(Box{0, 0, 2 * size.x, 2 * size.y}, "", Color::Transparent, [this] { DismissDialog(); });
}

bool IncentiveWebViewController::IsActivityIndicatorSpinning() const {
    return activityIndicator_->IsVisible();
}

void IncentiveWebViewController::SetSpinning(bool spinning) {
    activityIndicator_->SetSpinning(spinning);
}

bool IncentiveWebViewController::ShouldStartLoad(const std::string& link) {
    if (!link.starts_with(kStatusScheme)) {
        if (!fnf_) SetSpinning(true);  // another page of the server's
        return true;
    }
    if (fnf_) return false;  // one answer per dialog
    const auto advertisingId = UUIDUtils::GetAdvertisingIdentifier();
    const std::string url = "http" + link.substr(kStatusScheme.size()) + "/" + advertisingId.value_or("");
    // The request carries the advertising id, and its answer may grant an award: only our server gets it.
    if (!advertisingId || !clientFactory_ || !IsOnServer(url, clientFactory_->GetBaseUrl())) {
        LogWarning("[Rivave] ERROR: An incentive page asked another server for a status update");
        return false;
    }
    SendStatusRequest(url);
    return false;
}

void IncentiveWebViewController::SendStatusRequest(const std::string& url) {
    fnf_ = FireAndForgetHTTP::Create(clientFactory_, this);
    if (!fnf_) return;
    SetSpinning(true);
    fnf_->GetUrl(url);
}

void IncentiveWebViewController::FireAndForgetFinished(FireAndForgetHTTP&, bool success, int status,
                                                       const std::optional<std::string>& body,
                                                       const std::string& url) {
    SetSpinning(false);
    if (!success || status != 200) return ShowErrorAlert(bundle_.GetText("Error-Dialog-Message"));
    LogUserEvent(url);
    ProcessStatusBody(body.value_or(""));
}

void IncentiveWebViewController::LogUserEvent(const std::string& url) {
    if (!telemetryProxy_) return;
    IncentiveEventData data{.splitGroup = incentiveConfig_ ? incentiveConfig_->splitGroup : std::nullopt};
    if (url.find("pending") != std::string::npos) {
        telemetryProxy_->LogActivateEventForIncentive(incentive_, data);
    } else if (url.find("criteriaMet") != std::string::npos) {
        telemetryProxy_->LogCriteriaMetEventForIncentive(incentive_, data);
    } else if (url.find("awarded") != std::string::npos) {
        data.value = incentiveConfig_ ? incentiveConfig_->awardValue : std::nullopt;
        telemetryProxy_->LogAwardedEventForIncentive(incentive_, data);
    }
}

void IncentiveWebViewController::ProcessStatusBody(const std::string& body) {
    const Json reply = Json::parse(body, nullptr, false);
    const auto status = FindString(reply, "status");
    if (!status)
        return LogWarning("[Rivave] ERROR: Failed to obtain incentive status update from server response");

    const IncentiveState before = incentive_.GetCurrentState();
    if (before == IncentiveState::Available && *status == "pending" && incentive_.destStoreId) {
        storeSheetOpen_ = appstoreHandler_.DisplayModalAppStoreForId(
            *incentive_.destStoreId, &Host::Instance->GetModals(),
            incentiveConfig_ ? incentiveConfig_->affiliateToken : std::nullopt,
            incentiveConfig_ ? incentiveConfig_->providerToken : std::nullopt);
        if (storeSheetOpen_ && telemetryProxy_) {
            telemetryProxy_->LogAppstoreOpenEventForIncentive(
                incentive_, {.splitGroup = incentiveConfig_ ? incentiveConfig_->splitGroup : std::nullopt});
        }
    }
    if (before == IncentiveState::CriteriaMet && *status == "awarded" && delegate_) {
        lifetime_ += MainThread::Post([this] {
            if (delegate_) delegate_->ApplyAwardNotification();
        });
    }
    incentive_.status = *status;
    lifetime_ += MainThread::Post([this, changed = incentive_] {
        if (delegate_) delegate_->IncentiveDataChangeNotification(changed);
    });
    if (!storeSheetOpen_) DismissDialog();
}

void IncentiveWebViewController::OnModalAppStoreDismissed() {
    storeSheetOpen_ = false;
    DismissDialog();
}

void IncentiveWebViewController::LogDialogEvent(bool display) {
    if (!telemetryProxy_) return;
    const IncentiveEventData data{
        .splitGroup = incentiveConfig_ ? incentiveConfig_->splitGroup : std::nullopt, .dialogUrl = startUrl_};
    OffersTelemetry& proxy = *telemetryProxy_;
    switch (dialogType_) {
        case IncentiveDialogType::Available:
            return display ? proxy.LogAvailableDialogDisplayEventForIncentive(incentive_, data)
                           : proxy.LogAvailableDialogDismissEventForIncentive(incentive_, data);
        case IncentiveDialogType::Pending:
            return display ? proxy.LogPendingDialogDisplayEventForIncentive(incentive_, data)
                           : proxy.LogPendingDialogDismissEventForIncentive(incentive_, data);
        case IncentiveDialogType::CriteriaMet:
            return display ? proxy.LogCriteriaMetDialogDisplayEventForIncentive(incentive_, data)
                           : proxy.LogCriteriaMetDialogDismissEventForIncentive(incentive_, data);
        case IncentiveDialogType::Awarded:
            return display ? proxy.LogAwardDialogDisplayEventForIncentive(incentive_, data)
                           : proxy.LogAwardDialogDismissEventForIncentive(incentive_, data);
        case IncentiveDialogType::Other: return;
    }
}

void IncentiveWebViewController::DismissDialog() {
    if (std::exchange(dismissed_, true)) return;
    LogDialogEvent(false);
    lifetime_ += MainThread::Post([this] {
        if (delegate_) delegate_->DismissIncentiveWebView(dialogType_);
    });
}

void IncentiveWebViewController::ShowErrorAlert(const std::string& message) {
    auto dialog = CreateAlert(bundle_.GetText("Error-Dialog-Title"), message, {bundle_.GetText("Close")},
                              lifetime_.Guard([this](int) { DismissDialog(); }));
    errorDialog_ = dialog;
    Host::Instance->GetModals().PresentOnTop(std::move(dialog));
}

}  // namespace offers
