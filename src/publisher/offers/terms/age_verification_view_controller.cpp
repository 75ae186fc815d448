/*
 * Lays out the terms page from one of three row sets, then runs it: the slider sets the age, the
 * age enables the accept button, and Accept either raises Accepted or starts a lockdown under a
 * message. The page works on its own copy of the shared data, which ApplyUIChangesFromTerms
 * replaces while it is up. Accepting does not close the page; that is left to whoever listens to
 * Accepted. Error messages and the quit question are separate modals, held weakly and dismissed
 * together with the page.
 */
#include "publisher/offers/terms/age_verification_view_controller.hpp"

#include <algorithm>
#include <cmath>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "base/parse.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"
#include "host/web/html_page.hpp"
#include "publisher/offers/support/html_text.hpp"
#include "publisher/offers/support/label_truncation.hpp"
#include "publisher/offers/terms/age_slider.hpp"

namespace offers {
namespace {

/// Where the parts of a layout begin, in points below the centre of the screen.
struct Rows {
    float logo;
    std::optional<float> declaration;
    std::optional<float> ageChooser;
    float buttons;
};

/// In the order of `Layout`.
constexpr Rows kLayouts[] = {{-335, -110, 55, 170}, {-290, -40, {}, 140}, {-290, {}, 0, 140}};

// Points.
constexpr Vector2 kLogoSize{684, 225};
constexpr Vector2 kDeclarationSize{860, 140};
constexpr Vector2 kButtonSize{300, 80};
constexpr Vector2 kChooserSize{860, 64};
constexpr float kAgeLabelWidth = 200;
constexpr float kAgeFieldWidth = 110;
constexpr float kGap = 32;
constexpr float kTextSize = 30;

constexpr Color kLinkColor(0, 255, 153);
constexpr int kFallbackFontSize = 13;
// The lower bound when a long declaration is shrunk to fit. A bundle that asks for a smaller size
// than this keeps its own size.
constexpr int kSmallestFontSize = 16;
/// The value of `ageRequired` that asks for the default.
constexpr int kUnsetAge = -1;

}  // namespace

AgeVerificationViewController::AgeVerificationViewController(Layout layout, ResourceBundle bundle,
                                                             ResourceBundle overrideBundle,
                                                             TermsUIConfig uiConfig,
                                                             TermsSharedData sharedData)
    : bundle_(std::move(bundle)),
      overrideBundle_(std::move(overrideBundle)),
      uiConfig_(std::move(uiConfig)),
      sharedData_(std::move(sharedData)) {
    const Vector2 screen = Host::Instance->GetScreenSize();
    SetFrame({0, 0, screen.x, screen.y});

    // The enum value is the index, so Layout and kLayouts must change together. In the first set
    // the declaration covers -110 to 30, the age chooser 55 to 119 and the buttons 170 to 250, so
    // a taller part needs its neighbours moved.
    const Rows& rows = kLayouts[static_cast<int>(layout)];
    AddBackground(rows.logo);
    if (rows.declaration) AddDeclaration(Place(*rows.declaration, kDeclarationSize));
    if (rows.ageChooser) AddAgeChooser(*rows.ageChooser);
    AddButtons(rows.buttons, layout != Layout::PreCoppa);
    SetFocus(ageSlider_ ? static_cast<View&>(*ageSlider_) : *acceptButton_);
    // Has to follow both AddAgeChooser and AddButtons, since it writes to the age text and to the
    // accept button. It disables that button until an age is chosen.
    UpdateAge();

    SetBackAction([this] { AskToQuit(); });
    // The message and the quit question lie on top of the page as modals of their own, so they
    // would stay on the screen if they were not dismissed with it.
    lifetime_ += Dismissed.Subscribe([this] {
        DismissErrorDialog();
        if (const auto question = quitQuestion_.lock()) question->Dismiss();
    });
}

Box AgeVerificationViewController::Place(float top, Vector2 size) const {
    // Box::Around takes a centre, hence the half height: a top of -110 and a height of 140 put the
    // centre 40 points above the middle of the screen.
    return Box::Around(GetBounds().GetCentre() + Vector2(0, top + size.y / 2), size);
}

void AgeVerificationViewController::AddBackground(float logoTop) {
    if (const auto& background = uiConfig_.backgroundImage)
        Add<ImageView>(GetBounds(), background->image, background->caps);
    if (auto logo = bundle_.LoadImage("logo")) Add<ImageView>(Place(logoTop, kLogoSize), std::move(*logo));
}

void AgeVerificationViewController::AddDeclaration(const Box& frame) {
    // Kept apart from the web view's frame, because LoadDeclaration narrows that frame. Each later
    // load measures against the full place again and can become wider than the last.
    declarationPlace_ = frame;
    termsWebView_ = &Add<WebView>(frame);
    termsWebView_->SetBackground(Color::Transparent);
    termsWebView_->SetScrollEnabled(false);
    termsWebView_->SetLinkFilter([this](const std::string& url) {
        // Web links, https included, go to OpenDocument and are refused here, so that the
        // declaration stays in the view. Other addresses are left to the web view.
        if (!url.starts_with("http")) return true;
        OpenDocument(url);
        return false;
    });
    LoadDeclaration();
}

void AgeVerificationViewController::LoadDeclaration() {
    const std::string direction = bundle_.GetText("tendrivox_textDirection", "ltr");
    const int largest =
        ParseInteger(bundle_.GetText("tendrivox_declaration_fontSize")).value_or(kFallbackFontSize);
    // A language whose declaration takes more lines than its place holds gets a smaller type, never a cut
    // line.
    std::string text;
    float width = 0;
    // Tries one size after another and stops at the first that fits: a largest size of 20 runs
    // from 20 down to 16, while the fallback of 13 is tried once. If no size fits, the last one
    // tried is used.
    for (int size = largest; size >= std::min(largest, kSmallestFontSize); --size) {
        text = DeclarationText(size);
        width = std::floor(BalanceHtmlLines(text, declarationPlace_.width));
        // Measured with a height of 0, so that the result is what the text itself needs and not
        // the height of its place.
        const float height = MeasureHtmlHeight(
            WrapTextInDivElement(text, "table", static_cast<int>(width), 0, direction), width);
        if (height <= declarationPlace_.height) break;
    }
    termsWebView_->SetFrame(Box::Around(declarationPlace_.GetCentre(), {width, declarationPlace_.height}));
    const Vector2 frame = termsWebView_->GetFrame().GetSize();
    termsWebView_->LoadHtml(
        WrapTextInDivElement(text, "table", static_cast<int>(frame.x), static_cast<int>(frame.y), direction));
}

std::string AgeVerificationViewController::DeclarationText(int size) const {
    std::string html = bundle_.GetText("tendrivox_iAcceptLabel");
    for (const LegalDocument& document : {kPrivacyPolicy, kTermsOfService, kEula}) {
        // The link's words come from the bundle, with the key itself as the fallback. The address
        // comes from the shared data, which is why a new configuration makes the declaration load
        // again.
        html = MarkUpAnchorText(html, bundle_.GetText(document.inlineLinkKey, document.inlineLinkKey),
                                sharedData_.GetUrl(document, bundle_, overrideBundle_), kLinkColor);
    }
    const HtmlTextStyle style{.display = "table-cell",
                              .font = "Helvetica, sans-serif",
                              .color = uiConfig_.labelColor,
                              .size = size,
                              .horizontalAlignment = "center",
                              .verticalAlignment = "middle",
                              .outline = 1,
                              .outlineColor = uiConfig_.textOutlineColor};
    return ApplyStyleToText(html, style);
}

void AgeVerificationViewController::AddAgeChooser(float top) {
    const Box row = Place(top, kChooserSize);
    const Box label{row.x, row.y, kAgeLabelWidth, row.height};
    const Box field{row.GetRight() - kAgeFieldWidth, row.y, kAgeFieldWidth, row.height};
    // The slider takes what the label, the field and two gaps leave of the row: 860 - 200 - 110 -
    // 64 = 486 points.
    const Box slider{label.GetRight() + kGap, row.y, field.x - label.GetRight() - 2 * kGap, row.height};

    const std::string caption = bundle_.GetText("tendrivox_ageLabel");
    const TextStyle captionStyle{.size = kTextSize,
                                 .color = uiConfig_.labelColor.value_or(Color::White),
                                 .align = TextAlign::Right,
                                 .outline = uiConfig_.textOutlineColor};
    Add<TextView>(label, caption, AutoShrink(caption, captionStyle, label.GetSize()));
    ageSlider_ = &Add<AgeSlider>(slider, uiConfig_);
    if (const auto& box = uiConfig_.ageEditTextBackgroundImage) Add<ImageView>(field, box->image, box->caps);
    ageText_ = &Add<TextView>(field, "",
                              TextStyle{.size = kTextSize,
                                        .color = uiConfig_.ageEditTextColor.value_or(Color::White),
                                        .align = TextAlign::Centre});
    lifetime_ += ageSlider_->Changed.Subscribe([this] { UpdateAge(); });
}

void AgeVerificationViewController::AddButtons(float top, bool hasTerms) {
    const Box row = Place(top, {2 * kButtonSize.x + kGap, kButtonSize.y});
    // Without terms on the page, both captions come from the keys that end in NoTerms.
    const std::string ending = hasTerms ? "" : "NoTerms";
    Button& decline = Add<Button>(Box{row.x, row.y, kButtonSize.x, row.height},
                                  bundle_.GetText("tendrivox_declineButton" + ending), palette::kBlue,
                                  [this] { Decline(); });
    acceptButton_ = &Add<Button>(Box{row.GetRight() - kButtonSize.x, row.y, kButtonSize.x, row.height},
                                 bundle_.GetText("tendrivox_acceptButton" + ending), palette::kGreen,
                                 [this] { Accept(); });
    StyleButton(decline, uiConfig_.declineButtonTextColor, uiConfig_.declineButtonBackgroundImage);
    StyleButton(*acceptButton_, uiConfig_.acceptButtonTextColor, uiConfig_.acceptButtonBackgroundImage);
}

void AgeVerificationViewController::StyleButton(Button& button, std::optional<Color> textColor,
                                                const std::optional<NinePatchImage>& background) const {
    button.SetCaptionStyle({.size = kTextSize,
                            .color = textColor.value_or(Color::White),
                            .align = TextAlign::Centre,
                            .shrinkToFit = true,
                            .outline = uiConfig_.textOutlineColor});
    if (background) button.SetBackground(background->image, background->caps);
}

void AgeVerificationViewController::ApplyUIChangesFromTerms(TermsSharedData sharedData) {
    // The age rule is read from this copy at the moment of accepting, so a new required age counts
    // from the next press. Only the declaration has to be rebuilt, and the layout without one has
    // no web view.
    sharedData_ = std::move(sharedData);
    if (termsWebView_) LoadDeclaration();
}

void AgeVerificationViewController::UpdateAge() {
    // Without a slider age_ stays 0 and the accept button is left enabled, so the terms can be
    // accepted without an age.
    if (!ageSlider_) return;
    age_ = ageSlider_->GetAge();
    ageText_->SetText(std::to_string(age_) + (age_ == AgeSlider::kHighestAge ? "+" : ""));

    // Age 0 is where the slider starts and counts as no answer, so the player has to move it
    // before accepting.
    const bool enabled = age_ >= 1;
    acceptButton_->SetEnabled(enabled);
    // Picks the disabled look only while the button is disabled and such a look is configured;
    // otherwise the normal one. The result refers into uiConfig_, so nothing is copied.
    const auto choose = [enabled](const auto& normal, const auto& disabled) -> const auto& {
        return enabled || !disabled ? normal : disabled;
    };
    StyleButton(*acceptButton_,
                choose(uiConfig_.acceptButtonTextColor, uiConfig_.acceptButtonDisabledTextColor),
                choose(uiConfig_.acceptButtonBackgroundImage, uiConfig_.acceptButtonDisabledBackgroundImage));
}

bool AgeVerificationViewController::UserHasMetAgeCriteriaIfNeeded() const {
    if (!sharedData_.ageGateRequired) return true;
    const auto& config = sharedData_.lastTermsConfig;
    const int required = config ? config->ageRequired.value_or(kUnsetAge) : kUnsetAge;
    // A missing configuration, a missing age and -1 all lead to the default age. A required age of
    // 0 is a real value and lets everyone through.
    return age_ >= (required == kUnsetAge ? kDefaultRequiredAge : required);
}

void AgeVerificationViewController::Accept() {
    // A player who is too young is stopped only where the shared data forbids passing under age.
    // In that case Accepted is not raised, so the listener hears nothing of the attempt. Elsewhere
    // the true age is passed on, and the listener judges it.
    if (!UserHasMetAgeCriteriaIfNeeded() && !sharedData_.canPassUnderAge) {
        SetLockdownExpiryTime();
        ShowNotMetCriteriaDialog();
        return;
    }
    const auto& config = sharedData_.lastTermsConfig;
    Accepted.Raise(config ? config->version : std::nullopt, age_);
}

void AgeVerificationViewController::Decline() {
    ShowDeclineDialog();
}

void AgeVerificationViewController::ShowDeclineDialog() {
    // Follows the current shared data and not the layout, so the wording can change when a
    // configuration arrives while the page is up.
    const std::string ending = sharedData_.termAcceptanceRequired ? "" : "NoTerms";
    ShowErrorDialog(CreateAlert("", bundle_.GetText("tendrivox_declineErrorDescription" + ending),
                                {bundle_.GetText("tendrivox_declineErrorButton")}, {}));
}

void AgeVerificationViewController::SetLockdownExpiryTime() {
    const auto& config = sharedData_.lastTermsConfig;
    const auto wait = config ? config->ageFailureWaitTime : std::nullopt;
    // Counted from this refusal, with the default wait where the configuration names none. The
    // expiry is set before the message is shown, and OnEnterForeground uses it to tell when the
    // message may go.
    lockdownExpiryTime_ =
        Calendar::UtcNow() + TimeSpan::FromSeconds(wait.value_or(kDefaultAgeFailureWaitSeconds));
}

bool AgeVerificationViewController::AreWeUnderLockdown() const {
    return lockdownExpiryTime_ && *lockdownExpiryTime_ > Calendar::UtcNow();
}

void AgeVerificationViewController::ShowNotMetCriteriaDialog() {
    auto message = std::make_shared<Sheet>("");
    message->AddText(bundle_.GetText("tendrivox_criteriaNotMetDescription"));
    ShowErrorDialog(std::move(message));
}

void AgeVerificationViewController::OnEnterForeground() {
    // Only a lockdown that has run out ends here; a decline message stays until it is answered.
    if (!lockdownExpiryTime_ || AreWeUnderLockdown()) return;
    // Clearing the expiry makes this happen once per lockdown. If it stayed set, a decline message
    // opened later would be closed the next time the game comes to the foreground.
    lockdownExpiryTime_.reset();
    DismissErrorDialog();
}

void AgeVerificationViewController::ShowErrorDialog(std::shared_ptr<Modal> dialog) {
    // Stored before the pointer is moved into the presenter. Being weak, it does not keep a closed
    // message alive, and DismissErrorDialog then finds nothing to do.
    errorDialog_ = dialog;
    Host::Instance->GetModals().PresentOnTop(std::move(dialog));
}

void AgeVerificationViewController::OpenDocument(const std::string& url) {
    // Without a browser the document is read in the game, under its name in the page's language.
    std::string title;
    for (const LegalDocument& document : {kPrivacyPolicy, kTermsOfService, kEula}) {
        // The addresses are built by the same call as in DeclarationText, so a link from the
        // declaration matches its document here. An address that matches none gets an empty title.
        if (sharedData_.GetUrl(document, bundle_, overrideBundle_) == url)
            title = bundle_.GetText(document.inlineLinkKey, document.inlineLinkKey);
    }
    Host::Instance->OpenUrl(url, std::move(title));
}

void AgeVerificationViewController::AskToQuit() {
    // Pressing Back again while the question is still alive must not stack a second one on it.
    if (!quitQuestion_.expired()) return;
    // As the game's own question: Yes on the left, and No on the right, where the focus starts and what Back
    // answers.
    auto question = std::make_shared<Sheet>("");
    question->AddText(Host::Localize("Quit the game?"), {.size = 23, .align = TextAlign::Centre});
    const auto quit = [] {
        LogInfo("The player quits from the terms screen");
        Host::Instance->QuitRequested.Raise();
    };
    question->AddChoices({{.caption = Host::Localize("Yes"), .color = palette::kBlue, .action = quit},
                          {.caption = Host::Localize("No"), .color = palette::kGreen}},
                         1);
    quitQuestion_ = question;
    Host::Instance->GetModals().PresentOnTop(std::move(question));
}

void AgeVerificationViewController::DismissErrorDialog() {
    if (const auto dialog = errorDialog_.lock()) dialog->Dismiss();
}

}  // namespace offers
