#pragma once

#include <memory>
#include <optional>
#include <string>

#include "publisher/offers/prelude.hpp"

namespace host {
class Modal;
class ModalPresenter;
}  // namespace host

namespace offers {

/// Told when the store sheet has come and when it has gone, each on a later turn. The GUI controller is one.
class ModalAppStoreHandlerDelegate {
public:
    virtual void OnModalAppStorePresented() = 0;
    virtual void OnModalAppStoreDismissed() = 0;

protected:
    ~ModalAppStoreHandlerDelegate() = default;
};

/// The store's product sheet over the game: the store's page for one product, with Close. The page comes from
/// the setting `offers.store_sheet_url` with the store id, the affiliate, campaign and provider tokens.
class ModalAppStoreHandler {
public:
    /// The delegate must outlive the handler or be taken away with `SetDelegate(nullptr)`.
    explicit ModalAppStoreHandler(ModalAppStoreHandlerDelegate* delegate);
    ModalAppStoreHandler(const ModalAppStoreHandler&) = delete;
    ModalAppStoreHandler& operator=(const ModalAppStoreHandler&) = delete;
    /// Takes the sheet away without telling the delegate.
    ~ModalAppStoreHandler();

    /// True when a sheet is shown or already up. False, and nothing shown, without a store id or a presenter.
    /// The sheet goes over whatever modal is on the screen. A missing token is the built-in one.
    bool DisplayModalAppStoreForId(const std::string& storeId, ModalPresenter* presenter,
                                   const std::optional<std::string>& affiliateToken,
                                   const std::optional<std::string>& providerToken);

    /// The sheet being shown, if any.
    Modal* GetProductViewController() const;
    ModalAppStoreHandlerDelegate* GetDelegate() const { return delegate_; }
    void SetDelegate(ModalAppStoreHandlerDelegate* delegate) { delegate_ = delegate; }

    /// The game's id at the store, which the sheet passes on as the campaign token.
    static std::string GetBundleId();
    static bool IsModalAppStoreSupported();

private:
    class ProductSheet;

    void PresentModalAppStore(ModalPresenter& presenter, std::string pageUrl);
    void OnPresented(const std::string& pageUrl);
    void ProductViewControllerDidFinish();

    std::shared_ptr<ProductSheet> productViewController_;
    ModalAppStoreHandlerDelegate* delegate_;
    /// Whether the sheet has come to the screen and answers to this handler.
    bool shown_ = false;
    Lifetime sheetLifetime_;
    Lifetime lifetime_;
};

}  // namespace offers
