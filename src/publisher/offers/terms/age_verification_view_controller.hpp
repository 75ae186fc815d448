#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/views/modal.hpp"
#include "host/web/web_view.hpp"
#include "publisher/offers/support/resource_bundle.hpp"
#include "publisher/offers/terms/terms_shared_data.hpp"
#include "publisher/offers/terms/terms_ui_config.hpp"

namespace offers {

class AgeSlider;

/// The full-screen page on which the player accepts the terms and, where it is asked, gives an age.
/// It cannot be left but by accepting or by quitting the game (Back asks), and it never dismisses itself.
/// A link opens its document in the desktop's browser, or in a panel over the page where there is none.
class AgeVerificationViewController final : public Modal {
public:
    enum class Layout { Full, TermsOnly, PreCoppa };

    AgeVerificationViewController(Layout layout, ResourceBundle bundle, ResourceBundle overrideBundle,
                                  TermsUIConfig uiConfig, TermsSharedData sharedData);

    /// With the version of the configuration, if there is one, and the age.
    Event<std::optional<int>, int> Accepted;

    /// The rules and links of a configuration that arrived while the screen was up.
    void ApplyUIChangesFromTerms(TermsSharedData sharedData);
    /// Ends a lockdown whose time is up.
    void OnEnterForeground();

private:
    /// A box in the middle of the screen from left to right; `top` counts from the screen's centre.
    Box Place(float top, Vector2 size) const;
    void AddBackground(float logoTop);
    void AddDeclaration(const Box& frame);
    void AddAgeChooser(float top);
    void AddButtons(float top, bool hasTerms);
    void StyleButton(Button& button, std::optional<Color> textColor,
                     const std::optional<NinePatchImage>& background) const;
    /// The declaration with its three links, styled for the page.
    std::string DeclarationText(int size) const;
    /// Shares the declaration's lines out evenly: the web view narrows about the middle of its place to the
    /// width that keeps them.
    void LoadDeclaration();

    void UpdateAge();
    bool UserHasMetAgeCriteriaIfNeeded() const;
    void Accept();
    void Decline();
    void ShowDeclineDialog();
    /// Locks a player below the age out for the configuration's wait.
    void SetLockdownExpiryTime();
    bool AreWeUnderLockdown() const;
    /// A message without buttons: there is no way back until the lockdown ends.
    void ShowNotMetCriteriaDialog();
    void ShowErrorDialog(std::shared_ptr<Modal> dialog);
    void OpenDocument(const std::string& url);
    void AskToQuit();
    void DismissErrorDialog();

    ResourceBundle bundle_;
    ResourceBundle overrideBundle_;
    TermsUIConfig uiConfig_;
    TermsSharedData sharedData_;
    int age_ = 0;
    std::optional<DateTime> lockdownExpiryTime_;
    std::weak_ptr<Modal> errorDialog_;
    std::weak_ptr<Modal> quitQuestion_;
    Button* acceptButton_ = nullptr;
    // Null in the layouts that lack them.
    AgeSlider* ageSlider_ = nullptr;
    TextView* ageText_ = nullptr;
    WebView* termsWebView_ = nullptr;
    Box declarationPlace_;
};

}  // namespace offers
