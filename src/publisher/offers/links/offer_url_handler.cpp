/*
 * Decides where a link opens: in the store sheet, in an embedded page, or outside the game once
 * the player agrees. The static functions look for a store id, OpenUrl picks the route from it,
 * and OpenUrlCompleted reports the outcome with the caller's activation data. Several leaving
 * dialogs may be open together; dialogs_ holds them in order, and externalUrlString_ and
 * activationData_ mirror the newest.
 */
#include "publisher/offers/links/offer_url_handler.hpp"

#include <algorithm>
#include <cctype>

#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "base/strings.hpp"
#include "host/host.hpp"
#include "host/net/url.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {
namespace {

// The leaving dialog's texts in the theme's bundle.
constexpr const char* kTitleKey = "ExternalLink-Dialog-Title";
constexpr const char* kStoreMessageKey = "ExternalLink-Dialog-Appstore";
constexpr const char* kWebMessageKey = "ExternalLink-Dialog-Safari";
constexpr const char* kCancelKey = "Cancel";
constexpr const char* kOkayKey = "Okay";

/// The buttons in the order of the alert: agreeing comes first.
constexpr int kOkayButton = 0;

// An empty part matches nothing, although find would report it at 0. Otherwise a host setting that
// cannot be parsed, which GetHost turns into "", would claim every link.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return !part.empty() && ToLower(text).find(ToLower(part)) != std::string::npos;
}

std::string GetHost(const Setting& setting) {
    const auto url = Url::Parse(setting.Get());
    return url ? url->host : "";
}

/// The digits of the first `id` that has any, in either case. A scan rather than a regular expression,
/// which would recurse on a long link.
std::optional<std::string> FindDigitsAfterId(std::string_view text) {
    // In "video/id123" the "id" inside "video" is followed by "e", so the scan goes on and returns
    // "123" from the next one. The bound leaves room for at least one digit after the two letters.
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (std::tolower(static_cast<unsigned char>(text[at])) != 'i' ||
            std::tolower(static_cast<unsigned char>(text[at + 1])) != 'd')
            continue;
        const std::size_t digits = at + 2;
        std::size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > digits) return std::string(text.substr(digits, end - digits));
    }
    return std::nullopt;
}

// The first match wins: "x=1&appId=42" gives "42" for "appId". A name without "=" gives an empty
// string, which differs from the nullopt for a name that is absent. Names are decoded before they
// are compared.
std::optional<std::string> FindQueryValue(const std::string& query, std::string_view name) {
    for (const std::string_view pair : Split(query, "&")) {
        const std::size_t equals = pair.find('=');
        if (UrlDecode(pair.substr(0, equals)) == name)
            return equals == std::string_view::npos ? "" : UrlDecode(pair.substr(equals + 1));
    }
    return std::nullopt;
}

}  // namespace

// Each alert carries its own link and data, so an answer concerns the right link even after a
// newer one was opened. The alert is held weakly because its callbacks hold this record, and a
// strong pointer would keep both alive in a circle.
struct OfferURLHandler::Dialog {
    std::string url;
    OfferEventData activationData;
    std::weak_ptr<Modal> alert;
};

OfferURLHandler::OfferURLHandler(OfferURLHandlerDelegate* delegate, std::string bundleName)
    : delegate_(delegate), bundleName_(std::move(bundleName)), bundle_(bundleName_) {}

OfferURLHandler::~OfferURLHandler() {
    // Walks a copy, since dismissing an alert raises Dismissed, whose handler erases from
    // dialogs_.
    for (const std::shared_ptr<Dialog>& dialog : std::vector(dialogs_)) {
        if (const auto alert = dialog->alert.lock()) alert->Dismiss();
    }
}

// Has three outcomes: nullopt when the store's host is not in the link, an empty string for a
// store link without a number, and otherwise the digits.
std::optional<std::string> OfferURLHandler::AppStoreIdFromStandardUrl(std::string_view url) {
    if (url.empty() || !ContainsIgnoringCase(url, GetHost(settings::kStoreUrl))) return std::nullopt;
    return FindDigitsAfterId(url).value_or("");
}

std::optional<std::string> OfferURLHandler::AnyStoreIdFromAffiliateServerUrl(std::string_view url) {
    if (url.empty() || !ContainsIgnoringCase(url, GetHost(settings::kAffiliateUrl))) return std::nullopt;
    const auto parts = Url::Parse(std::string(url));
    return parts ? FindQueryValue(parts->query, "appId") : std::nullopt;
}

std::optional<std::string> OfferURLHandler::AppStoreIdFromAffiliateServerUrl(std::string_view url) {
    auto storeId = AnyStoreIdFromAffiliateServerUrl(url);
    // A value that starts with "http" is a link in place of an id, so it counts as no id, as does
    // an empty one.
    if (storeId && (storeId->empty() || storeId->starts_with("http"))) return std::nullopt;
    return storeId;
}

// A store link without a number yields an empty string, not nullopt, so the affiliate form is then
// not tried. Callers must test for emptiness as well.
std::optional<std::string> OfferURLHandler::AppStoreIdFromUrl(std::string_view url) {
    auto storeId = AppStoreIdFromStandardUrl(url);
    return storeId ? storeId : AppStoreIdFromAffiliateServerUrl(url);
}

bool OfferURLHandler::UrlHasAppStoreId(std::string_view url) {
    const auto storeId = AppStoreIdFromUrl(url);
    return storeId && !storeId->empty() && !storeId->starts_with("http");
}

void OfferURLHandler::OpenUrlWithDictionary(const OpenUrlRequest& request) {
    OpenUrl(request.url, request.embedded, request.orientationMask, request.activationData);
}

// The request is taken by value and moved into the task, so the caller's copy need not last until
// that turn.
void OfferURLHandler::OpenUrlWithDictionaryLater(OpenUrlRequest request) {
    lifetime_ += MainThread::Post([this, request = std::move(request)] { OpenUrlWithDictionary(request); });
}

void OfferURLHandler::OpenUrl(const std::string& url, bool embedded, std::uint32_t orientationMask,
                              const OfferEventData& activationData) {
    const std::string link = ReplaceAll(ReplaceAll(url, "pellune-http", "https"), "offers-http", "https");
    const std::optional<std::string> storeId = AppStoreIdFromUrl(link);

    bool shown = false;
    if (embedded && delegate_) {
        // A store link with an empty id has no product to show, so it goes to the web view. If the
        // delegate declines either way, shown stays false and the player is asked about leaving
        // instead.
        shown = storeId && !storeId->empty() ? delegate_->DisplayModalAppStoreForId(*storeId)
                                             : delegate_->DisplayEmbeddedWebViewForUrlString(
                                                   link, bundle_, *this, orientationMask, activationData);
    }
    if (shown) return PostOpenUrlCompleted(true, activationData);

    externalUrlString_ = link;
    activationData_ = activationData;
    // The test is for a value, not for digits, so a store link without a number still gets the
    // store's wording.
    ShowLeavingApplicationDialog(storeId.has_value());
}

void OfferURLHandler::PostOpenUrlCompleted(bool opened, const OfferEventData& activationData) {
    OpenUrlCompleted.Raise({.opened = opened, .activationData = activationData});
}

void OfferURLHandler::ShowLeavingApplicationDialog(bool store) {
    auto dialog = std::make_shared<Dialog>(Dialog{externalUrlString_.value_or(""), activationData_});
    // The answer callback shares ownership of the record, which keeps the link and data usable
    // after Dismissed has taken the record out of dialogs_.
    auto alert =
        CreateAlert(bundle_.GetText(kTitleKey), bundle_.GetText(store ? kStoreMessageKey : kWebMessageKey),
                    {bundle_.GetText(kOkayKey), bundle_.GetText(kCancelKey)},
                    [this, dialog](int button) { OnDialogAnswered(dialog, button); });
    dialog->alert = alert;
    // Raised before the answer, and also when the alert goes without one.
    lifetime_ += alert->Dismissed.Subscribe([this, dialog] {
        std::erase(dialogs_, dialog);
        if (dialogs_.empty()) {
            externalUrlString_.reset();
            activationData_ = {};
        } else {
            // With links A and B open, closing B brings the mirrored fields back to A, while
            // closing A first leaves them at B. They are emptied once no dialog is left.
            externalUrlString_ = dialogs_.back()->url;
            activationData_ = dialogs_.back()->activationData;
        }
    });
    // Listed before it is presented, so that the Dismissed handler finds it there however soon the
    // alert goes.
    dialogs_.push_back(std::move(dialog));
    Host::Instance->GetModals().PresentOnTop(std::move(alert));
}

void OfferURLHandler::OnDialogAnswered(const std::shared_ptr<Dialog>& dialog, int button) {
    // A button other than Okay means no. The completion is raised for that too, with opened false,
    // so listeners hear of a refusal.
    const bool opened = button == kOkayButton;
    // The desktop may still refuse the link; the player has agreed, and that is what counts.
    if (opened) Host::Instance->OpenUrl(dialog->url);
    PostOpenUrlCompleted(opened, dialog->activationData);
}

}  // namespace offers
