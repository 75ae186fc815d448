/*
 * Shows one store page at a time in a sheet and reports its coming and going.
 * DisplayModalAppStoreForId builds the address and PresentModalAppStore puts up the sheet; the
 * sheet's Shown event then loads the page, and its Dismissed event lets the sheet go.
 * Subscriptions to the current sheet hang on sheetLifetime_, while notices to the delegate hang on
 * lifetime_ and so outlast the sheet.
 */
#include "publisher/offers/links/modal_app_store_handler.hpp"

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {
namespace {

constexpr const char* kLogTag = "OffersAPI";

// Points.
constexpr float kSheetWidth = 1040;
constexpr float kPageHeight = 470;

}  // namespace

/// The store's page in a white panel, with Close under it.
class ModalAppStoreHandler::ProductSheet final : public Sheet {
public:
    ProductSheet() : Sheet("", kSheetWidth) {
        page_ = &Add<WebView>(Reserve(kPageHeight));
        AddChoices({{.caption = Host::Localize("Close"), .color = palette::kBlue}}, 0);
    }

    WebView& GetPage() const { return *page_; }

private:
    WebView* page_;
};

ModalAppStoreHandler::ModalAppStoreHandler(ModalAppStoreHandlerDelegate* delegate) : delegate_(delegate) {}

ModalAppStoreHandler::~ModalAppStoreHandler() {
    // Unsubscribing first keeps the Dismiss below from calling back into a handler that is being
    // destroyed.
    sheetLifetime_.Clear();
    if (productViewController_) productViewController_->Dismiss();
}

Modal* ModalAppStoreHandler::GetProductViewController() const {
    return productViewController_.get();
}

std::string ModalAppStoreHandler::GetBundleId() {
    return settings::kBundleId.Get();
}

bool ModalAppStoreHandler::IsModalAppStoreSupported() {
    return Host::Instance != nullptr;
}

bool ModalAppStoreHandler::DisplayModalAppStoreForId(const std::string& storeId, ModalPresenter* presenter,
                                                     const std::optional<std::string>& affiliateToken,
                                                     const std::optional<std::string>& providerToken) {
    if (storeId.empty() || !presenter || !IsModalAppStoreSupported()) return false;
    if (productViewController_) {
        // A sheet on the screen stays as it is, even when the new call names another product; that
        // product's page is not loaded.
        if (shown_) return true;
        LogWarning(
            "[{}] WARNING: Detected previous SKStoreProductViewController that failed to display correctly.",
            kLogTag);
        // Without this, dropping the stale sheet would run ProductViewControllerDidFinish and tell
        // the delegate that a sheet had gone which it was never told had come.
        sheetLifetime_.Clear();
        std::exchange(productViewController_, nullptr)->Dismiss();
    }
    // The parts are encoded so that a character such as "&" in a token cannot start a new
    // parameter. The settings fill in for a missing token, but an empty one that was passed stays
    // empty.
    const std::string pageUrl = fmt::format(
        "{}{}?at={}&ct={}&pt={}", settings::kStoreSheetUrl.Get(), UrlEncode(storeId),
        UrlEncode(affiliateToken.value_or(settings::kAffiliateToken.Get())), UrlEncode(GetBundleId()),
        UrlEncode(providerToken.value_or(settings::kProviderToken.Get())));
    PresentModalAppStore(*presenter, pageUrl);
    return true;
}

void ModalAppStoreHandler::PresentModalAppStore(ModalPresenter& presenter, std::string pageUrl) {
    // The events are subscribed before the sheet is presented, so that none is missed. Until Shown
    // comes, shown_ stays false, which is how a later call recognises a sheet that did not make it
    // to the screen.
    productViewController_ = std::make_shared<ProductSheet>();
    shown_ = false;
    sheetLifetime_ += productViewController_->Shown.Subscribe(
        [this, pageUrl = std::move(pageUrl)] { OnPresented(pageUrl); });
    sheetLifetime_ +=
        productViewController_->Dismissed.Subscribe([this] { ProductViewControllerDidFinish(); });
    // A failed load is just logged; the sheet stays up until it is closed.
    sheetLifetime_ += productViewController_->GetPage().Failed.Subscribe([](const std::string& reason) {
        LogError("[{}] ERROR: Failed to load products into modal store: {}", kLogTag, reason);
    });
    // Over whatever is up, such as the embedded web view that asked for it.
    presenter.PresentOnTop(productViewController_);
}

void ModalAppStoreHandler::OnPresented(const std::string& pageUrl) {
    lifetime_ += MainThread::Post([this] {
        if (delegate_) delegate_->OnModalAppStorePresented();
    });
    shown_ = true;
    productViewController_->GetPage().LoadUrl(pageUrl);
}

// The handler is back in its empty state before the notice is posted, so the delegate can open
// another sheet from inside it. The notice uses lifetime_, as clearing sheetLifetime_ for a later
// sheet would cancel it.
void ModalAppStoreHandler::ProductViewControllerDidFinish() {
    sheetLifetime_.Clear();
    productViewController_.reset();
    shown_ = false;
    lifetime_ += MainThread::Post([this] {
        if (delegate_) delegate_->OnModalAppStoreDismissed();
    });
}

}  // namespace offers
