#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/support/resource_bundle.hpp"

namespace offers {

class OfferURLHandler;

/// Shows what an offer link opens inside the game. The GUI controller is the one.
class OfferURLHandlerDelegate {
public:
    /// True when the store sheet is being shown.
    virtual bool DisplayModalAppStoreForId(const std::string& storeId) = 0;
    /// True when the embedded web view is being shown.
    virtual bool DisplayEmbeddedWebViewForUrlString(const std::string& url, const ResourceBundle& bundle,
                                                    OfferURLHandler& offerUrlHandler,
                                                    std::uint32_t orientationMask,
                                                    const OfferEventData& data) = 0;

protected:
    ~OfferURLHandlerDelegate() = default;
};

/// A link to open, as an offer or a page hands it over.
struct OpenUrlRequest {
    std::string url;
    /// False sends it out of the game, after the player has agreed.
    bool embedded = false;
    std::uint32_t orientationMask = 0;
    OfferEventData activationData;
};

/// Decides where an offer's link takes the player: the store sheet, the embedded web view, or out of the game
/// after the leaving dialog. Every link ends in one `OpenUrlCompleted`, except one whose dialog is closed
/// without an answer (as when the handler goes).
///
/// Store and affiliate links are known by their server's host name anywhere in the link, so the settings must
/// name hosts that no other link contains. An empty setting matches nothing.
class OfferURLHandler {
public:
    /// The delegate must outlive the handler or be taken away with `SetDelegate(nullptr)`. The dialog's texts
    /// come from the bundle `<bundleName>.bundle`.
    OfferURLHandler(OfferURLHandlerDelegate* delegate, std::string bundleName);
    OfferURLHandler(const OfferURLHandler&) = delete;
    OfferURLHandler& operator=(const OfferURLHandler&) = delete;
    /// Closes its leaving dialogs; they post nothing.
    ~OfferURLHandler();

    /// Whether the player got there, with the link's data. It may be raised inside `OpenUrl`, so subscribe
    /// before opening.
    Event<const OpenUrlCompletion&> OpenUrlCompleted;

    // What a link is. Each answers nothing for a link of another kind.
    /// The digits after `id` in a link to the store's web pages, or an empty text when they have none.
    static std::optional<std::string> AppStoreIdFromStandardUrl(std::string_view url);
    /// The `appId` of a link through the affiliate server, whatever it holds.
    static std::optional<std::string> AnyStoreIdFromAffiliateServerUrl(std::string_view url);
    /// The same, unless it is empty or an address itself.
    static std::optional<std::string> AppStoreIdFromAffiliateServerUrl(std::string_view url);
    static std::optional<std::string> AppStoreIdFromUrl(std::string_view url);
    /// Whether the link names a product of the store.
    static bool UrlHasAppStoreId(std::string_view url);

    void OpenUrlWithDictionary(const OpenUrlRequest& request);
    /// The same on a later turn, for a caller that is about to go; the handler keeps the call.
    void OpenUrlWithDictionaryLater(OpenUrlRequest request);
    void OpenUrl(const std::string& url, bool embedded, std::uint32_t orientationMask,
                 const OfferEventData& activationData);
    void PostOpenUrlCompleted(bool opened, const OfferEventData& activationData);

    OfferURLHandlerDelegate* GetDelegate() const { return delegate_; }
    void SetDelegate(OfferURLHandlerDelegate* delegate) { delegate_ = delegate; }
    /// The link and data of the latest leaving dialog that waits for an answer.
    const std::optional<std::string>& GetExternalUrlString() const { return externalUrlString_; }
    const OfferEventData& GetActivationData() const { return activationData_; }
    const std::string& GetBundleName() const { return bundleName_; }
    const ResourceBundle& GetBundle() const { return bundle_; }

private:
    struct Dialog;

    /// Asks before the link leaves the game. Each dialog keeps its own link and data, so that a second one
    /// cannot take over the first one's.
    void ShowLeavingApplicationDialog(bool store);
    void OnDialogAnswered(const std::shared_ptr<Dialog>& dialog, int button);

    OfferURLHandlerDelegate* delegate_;
    std::optional<std::string> externalUrlString_;
    OfferEventData activationData_;
    std::string bundleName_;
    ResourceBundle bundle_;
    std::vector<std::shared_ptr<Dialog>> dialogs_;
    Lifetime lifetime_;
};

}  // namespace offers
