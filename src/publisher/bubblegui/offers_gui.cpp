/*
 * Turns offers into bubbles over the game and decides when each release may happen. Feed updates
 * and bubble events lead to a check, which compares the active bubbles and past releases with the
 * configuration, then takes the next offer from the session and hands it to the view controller
 * with a delay. The release list is the shared memory: it filters out offers already shown, spaces
 * the next release and counts towards the auto-release quota. The controller's GameUpdated notice
 * drives both the delayed checks and the final fade, so neither proceeds while the updates stand
 * still.
 */
#include "publisher/bubblegui/offers_gui.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/main_thread.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/overlay_stack.hpp"
#include "host/host.hpp"
#include "publisher/bubblegui/gui_resources.hpp"
#include "publisher/bubblegui/view/bubble_view.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/session/offer_gui_session.hpp"

namespace bubblegui {
namespace {

constexpr unsigned kDefaultMaximumOffers = 3;
// The cast drops any fraction of an update. The result must stay at least 1, because OnGameUpdate
// divides by it.
constexpr int kFadeOutUpdates =
    static_cast<int>(OffersGUI::kFadeOutDuration * UpdateDelays::kUpdatesPerSecond);

/// A count of the feed, within 0..100; nothing when it is absent or no number.
std::optional<unsigned> ReadCount(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) return std::nullopt;
    // Clamped before the cast, since converting a negative or too large double to unsigned is
    // undefined. Fractions are cut off: 2.9 gives 2, -1 gives 0 and 250 gives 100.
    return static_cast<unsigned>(std::clamp(*value, 0.0, static_cast<double>(OffersGUI::kMaximumCount)));
}

// A missing or non-finite factor means unscaled, while a given one is only limited: 7 becomes 4,
// -2 becomes 0, and 0 stays 0.
double ReadScaleFactor(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) return 1.0;
    return std::clamp(*value, 0.0, OffersGUI::kMaximumScaleFactor);
}

}  // namespace

Json OffersGUI::DefaultOfferInitialisationData() {
    // The tablet's values: the game always runs in the tablet's layout.
    return {
        {"image", "bubble_bg.png"},
        {"reflection", "bubble_fg.png"},
        {"popSplashImage", "pop_splash.png"},
        {"cornerHighlightImage", "bubble_highlight.png"},
        {"reflectionsEnabled", true},
        {"size", 256.0},
        {"speed", 30.0},
        {"rotationRateZ", 4.0},
        {"releaseSpeed", 2000.0},
        {"releaseAngle", 45.0},
        {"iconScale", 0.65},
        {"cornerPulseIconEnabled", true},
        {"cornerPulseIconTimer", 5.0},
        {"cornerPulseIconCount", 2},
        {"floatingPopMethod", 1},
        {"floatingWobbleXAmplitude", 10.25},
        {"floatingWobbleXFrequency", 2.25},
        {"floatingWobbleYAmplitude", 8.75},
        {"floatingWobbleYFrequency", 4.75},
        {"collisionToNodeAmplitude", 5.0},
        {"collisionToNodeFrequency", 50.0},
        {"floatingSpeedDampen", 0.9},
        {"floatingAngleChangeEnabled", true},
        {"floatingAngleChange", 35.0},
        {"floatingAngleChangeTime", 1.0},
    };
}

std::unique_ptr<OffersGUI> OffersGUI::OfferGUIWithConfig(
    const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme,
    const OffersGUIEnvironment& environment) {
    return std::make_unique<OffersGUI>(config, theme, environment);
}

// The controller receives the resources, events and delays from this object, so they are built
// before it and must outlive it. The random source is dereferenced here and must not be null.
OffersGUI::OffersGUI(const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme,
                     const OffersGUIEnvironment& environment)
    : offerConfig_(config), resources_(std::make_unique<GuiResources>()), environment_(environment) {
    resources_->random = environment_.random;
    resources_->isSoundOn = environment_.isSoundOn;
    resources_->themes.SetTheme(theme);
    Json properties = resources_->themes.ReadProperties("offersgui").value_or(Json::object());
    // Setting a string key on a JSON value that is neither null nor an object throws, so an odd
    // theme file is replaced by an empty object before the configuration is written in.
    if (!properties.is_object()) properties = Json::object();
    // The configuration wins over the theme, but only where it holds a value; otherwise the
    // theme's setting stands.
    if (config && config->greyBackground) properties["backgroundLayerEnabled"] = *config->greyBackground;
    if (config && config->enableGreyBackgroundAfterAutoRelease) {
        properties["enableGreyBackgroundAfterAutoRelease"] = *config->enableGreyBackgroundAfterAutoRelease;
    }
    offerGUIViewController_ = std::make_unique<BubbleViewController>(
        properties, *resources_, events_, delays_, *environment_.random, environment_.screenSize);
    lifetime_ += events_.ShowNextOffer.Subscribe([this] { ShowNextOffer(); });
    lifetime_ += events_.ActivateOffer.Subscribe([this] {
        // The wait counts game updates through delays_, and the check goes into pendingChecks_ so
        // that RemoveView can cancel it while the event subscriptions in lifetime_ stay.
        pendingChecks_ +=
            delays_.PostAfter(kCheckAfterActivation, [this] { DetermineIfAnyOffersShouldBeDisplayed(); });
    });
    lifetime_ += events_.CloseOffer.Subscribe([this] {
        pendingChecks_ +=
            delays_.PostAfter(kCheckAfterClose, [this] { DetermineIfAnyOffersShouldBeDisplayed(); });
    });
    lifetime_ += events_.ShowBadgeNotification.Subscribe(
        [this](const std::string& identifier) { UpdateBadgeNotificationForOffer(identifier); });
    lifetime_ += offerGUIViewController_->BackgroundLayerActive.Subscribe(
        [this](bool active) { BackgroundLayerActive.Raise(active); });
    // This subscription is the clock of the class: without it no delayed check would fall due and
    // no fade would move.
    lifetime_ += offerGUIViewController_->GameUpdated.Subscribe([this] { OnGameUpdate(); });
    if (environment_.deactivated) {
        lifetime_ +=
            environment_.deactivated->Subscribe([this] { offerGUIViewController_->WillResignActive(); });
    }
    if (environment_.activated) {
        lifetime_ +=
            environment_.activated->Subscribe([this] { offerGUIViewController_->DidBecomeActive(); });
    }
    // Must come after SetTheme, because the bubble dictionary is looked up in the active theme's
    // bundle.
    SetupOfferInitialisationData(theme);
    resources_->textures.ParseProperties(properties);
}

OffersGUI::~OffersGUI() {
    // First: tearing the scene down exits the corner state, whose notice would release another offer and
    // report a display nobody saw.
    lifetime_.Clear();
    // Waiting checks capture this object and use the controller, so they go before it does.
    pendingChecks_.Clear();
    if (overlays_ && offerGUIViewController_->GetView())
        overlays_->Remove(*offerGUIViewController_->GetView());
    // Reset by hand while the resources, events and delays it was given are still alive.
    offerGUIViewController_.reset();
}

void OffersGUI::SetupOfferInitialisationData(const std::string& /*theme*/) {
    offerInitialisationData_ = std::make_unique<Json>(DefaultOfferInitialisationData());
    // A theme's file replaces the defaults whole; one that cannot be read leaves no dictionary.
    const auto folder = resources_->themes.BundleForActiveTheme();
    // With no bundle the built-in defaults stay in force.
    if (!folder) return;
    const auto file = *folder / ThemeManager::kDataFolder / "bubble.plist";
    // The overload with an error code does not throw; a failed lookup counts as no file and keeps
    // the defaults.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    const auto fromFile = ReadPropertyListFile(file);
    *offerInitialisationData_ = fromFile && fromFile->is_object() ? *fromFile : Json::object();
}

// May be called again: the view is loaded once, and a second overlay stack is ignored until
// RemoveView has cleared the first. The stack is kept as a plain pointer, so it must stay alive
// until RemoveView or the destructor has taken the view out.
void OffersGUI::StartDrawingOnView(framework::OverlayStack& view) {
    if (!offerGUIViewController_->GetView()) {
        offerGUIViewController_->LoadView(GamePlatform::Require().GetGraphicsDevice());
    }
    if (!overlays_) {
        overlays_ = &view;
        overlays_->Add(*offerGUIViewController_->GetView(), kOverlayLevel);
    }
    // Without offer data nothing is scheduled here; a later data update posts the check itself.
    if (OfferGUISessionOfferDataAvailable()) ScheduleCheck();
}

void OffersGUI::PauseDrawing() {
    offerGUIViewController_->SetPaused(true);
}

void OffersGUI::ResumeDrawing() {
    offerGUIViewController_->SetPaused(false);
}

// Starts the fade and collects the callbacks, which OnGameUpdate posts to the main thread when the
// last step is reached, so none of them runs inside this call.
void OffersGUI::DeactivateUIWithCallback(std::function<void()> onGone) {
    if (onGone) onGone_.push_back(std::move(onGone));
    if (fadingOut_) return;  // one fade, whatever the number of goodbyes
    fadingOut_ = true;
    fadeUpdates_ = 0;
    // Touches end at once, not with the fade, so that a bubble growing transparent cannot be
    // tapped or dragged any more.
    if (BubbleView* view = offerGUIViewController_->GetBubbleView()) {
        view->SetAcceptsTouches(false);
        view->CancelTouches();
    }
    if (!offerGUIViewController_->GetView() || !overlays_) {
        // Starting at the last step makes the call below finish in one go: the minimum holds the
        // counter there and the callbacks are posted straight away.
        fadeUpdates_ = kFadeOutUpdates;  // nothing is on the screen to fade
        OnGameUpdate();
    }
}

// Runs once per game update. The delays advance first, whether or not a fade is under way. During
// a fade the alpha falls in equal steps: with 8 updates it is 0.875 after the first, 0.5 after the
// fourth and 0 after the eighth.
void OffersGUI::OnGameUpdate() {
    delays_.Advance();
    // A counter above the last step marks a finished fade, so later updates leave the alpha and
    // the callbacks alone.
    if (!fadingOut_ || fadeUpdates_ > kFadeOutUpdates) return;
    fadeUpdates_ = std::min(fadeUpdates_ + 1, kFadeOutUpdates);
    if (OpenGLView* view = offerGUIViewController_->GetView()) {
        view->SetAlpha(1.0f - static_cast<float>(fadeUpdates_) / kFadeOutUpdates);
    }
    if (fadeUpdates_ < kFadeOutUpdates) return;
    fadeUpdates_ = kFadeOutUpdates + 1;  // done: tell once
    // The list is emptied before posting. The posts belong to lifetime_ and not to pendingChecks_,
    // so a RemoveView in the meantime does not cancel them.
    for (auto& onGone : std::exchange(onGone_, {})) lifetime_ += MainThread::Post(std::move(onGone));
}

// Takes the view off the screen but keeps the scene and the release list. Clearing the stack
// pointer lets StartDrawingOnView attach the same view again and keeps the destructor from
// removing it twice.
void OffersGUI::RemoveView() {
    if (overlays_ && offerGUIViewController_->GetView())
        overlays_->Remove(*offerGUIViewController_->GetView());
    overlays_ = nullptr;
    if (BubbleView* view = offerGUIViewController_->GetBubbleView()) view->CancelTouches();
    pendingChecks_.Clear();
}

// Null when there is no host instance, so callers must check the result.
host::ModalPresenter* OffersGUI::GetOfferGUIViewController() {
    return host::Host::Instance ? &host::Host::Instance->GetModals() : nullptr;
}

host::ModalPresenter* OffersGUI::GetOfferGUIViewControllerForModalView() {
    return GetOfferGUIViewController();
}

// A corner outside 0..3 falls back to 0. Bubbles already released keep theirs, since the value is
// read at each release and each badge update.
void OffersGUI::SetCornerToDisplayFrom(int corner) {
    cornerToDisplayFrom_ = corner >= 0 && corner <= 3 ? corner : 0;
}

int OffersGUI::GetFrameInterval() const {
    return offerGUIViewController_->GetFrameInterval();
}

void OffersGUI::SetFrameInterval(int frameInterval) {
    // An interval outside 1..5 is ignored and the current one stays; the check also makes the
    // narrowing cast lossless.
    if (frameInterval >= 1 && frameInterval <= 5) {
        offerGUIViewController_->SetFrameInterval(static_cast<std::uint8_t>(frameInterval));
    }
}

int OffersGUI::GetUpdateMethod() const {
    return offerGUIViewController_->GetUpdateMethod();
}

void OffersGUI::SetUpdateMethod(int updateMethod) {
    if (updateMethod >= 0 && updateMethod <= 2) {
        offerGUIViewController_->SetUpdateMethod(static_cast<std::uint8_t>(updateMethod));
    }
}

void OffersGUI::OfferDataUpdatedWithConfig(const std::shared_ptr<const offers::OfferConfig>& config) {
    // A null configuration keeps the previous one, yet the check below still runs. Counts and
    // scale factors are read from offerConfig_ on demand, so storing it is enough for them.
    if (config) {
        offerConfig_ = config;
        Json properties = Json::object();
        if (config->greyBackground) properties["backgroundLayerEnabled"] = *config->greyBackground;
        offerGUIViewController_->ParseProperties(properties);
    }
    ScheduleCheck();
}

void OffersGUI::OfferImageDataUpdated() {
    ScheduleCheck();
}

void OffersGUI::OfferInterstitialDataUpdated() {
    ScheduleCheck();
}

// Posts the check instead of running it, so it starts after the caller has finished. Several may
// wait at once, which does no harm to the limits because each reads the current state anew.
void OffersGUI::ScheduleCheck() {
    pendingChecks_ += MainThread::Post([this] { DetermineIfAnyOffersShouldBeDisplayed(); });
}

// A configured 0 is kept and stops all releases, since the number of active bubbles is then never
// below the maximum.
unsigned OffersGUI::GetMaximumNumberOfOffersToDisplay() const {
    return (offerConfig_ ? ReadCount(offerConfig_->numberOfOffers) : std::nullopt)
        .value_or(kDefaultMaximumOffers);
}

unsigned OffersGUI::GetNumberOfOffersToReleaseFromTheCorner() const {
    const unsigned count =
        (offerConfig_ ? ReadCount(offerConfig_->numberOfOffersCornerTap) : std::nullopt).value_or(1);
    // A tap on the corner always asks for at least one offer; ShowNextOffer relies on this when it
    // subtracts one.
    return std::max(count, 1u);
}

unsigned OffersGUI::GetNumberOfOffersToAutoRelease() const {
    return (offerConfig_ ? ReadCount(offerConfig_->numberOfOffersAutoReleased) : std::nullopt).value_or(0);
}

bool OffersGUI::GetReleaseOffersInOrder() const {
    return offerConfig_ && offerConfig_->releaseOffersInOrder;
}

double OffersGUI::GetSizeScaleFactor() const {
    return offerConfig_ ? ReadScaleFactor(offerConfig_->bubbleSizeAdjust) : 1.0;
}

double OffersGUI::GetCornerOffsetScaleFactor() const {
    return offerConfig_ ? ReadScaleFactor(offerConfig_->cornerPositionAdjust) : 1.0;
}

std::shared_ptr<offers::OfferData> OffersGUI::OfferGUISessionNextOfferDataFromListUsingFilter() const {
    return offers::OfferGUISession::NextOfferDataFromListUsingFilter(BuildOffersReleasedFilterArray());
}

std::size_t OffersGUI::OfferGUISessionRemainingNewOffersToDisplay() const {
    return offers::OfferGUISession::RemainingNewOffersToDisplay();
}

bool OffersGUI::OfferGUISessionHasOfferBeenDisplayed(const std::string& identifier) const {
    return offers::OfferGUISession::HasOfferBeenDisplayed(identifier);
}

bool OffersGUI::OfferGUISessionOfferDataAvailable() const {
    return offers::OfferGUISession::OfferDataAvailable();
}

bool OffersGUI::OfferGUISessionAreOffersAvailableAndReadyInOrderWithCount(std::size_t count) const {
    return offers::OfferGUISession::AreOffersWithCountAvailableAndReadyInOrderAfter(
        count, BuildOffersReleasedFilterArray());
}

// Offers stay in this filter for the whole showing, as release records are added and not taken
// out.
std::vector<std::string> OffersGUI::BuildOffersReleasedFilterArray() const {
    std::vector<std::string> filter;
    filter.reserve(offersReleaseList_.size());
    for (const auto& record : offersReleaseList_) {
        if (record.offer) filter.push_back(record.offer->GetIdentifier());
    }
    return filter;
}

// Returns how long a new bubble must wait to start the given seconds after the last one starts. If
// the last was released 1 second ago with a delay of 0.5 and the spacing is 1.1, then 1.6 was
// wanted and 0.6 remains. After 2 seconds the answer is 0, as it is when nothing was released yet.
double OffersGUI::CalculateDelayTimeForRelease(double seconds) const {
    if (offersReleaseList_.empty()) return 0;
    const ReleaseRecord& last = offersReleaseList_.back();
    const double wanted = last.delay + seconds;
    const double elapsed =
        static_cast<double>(delays_.GetNow() - last.timestamp) / UpdateDelays::kUpdatesPerSecond;
    return elapsed > wanted ? 0 : wanted - elapsed;
}

bool OffersGUI::CanReleaseOfferAsCornerTap(bool cornerTap) const {
    if (static_cast<unsigned>(offerGUIViewController_->NumberOfBubblesActive()) >=
            GetMaximumNumberOfOffersToDisplay() ||
        !OfferGUISessionOfferDataAvailable()) {
        return false;
    }
    // The corner holds one bubble at a time, so only a corner release has to wait for it to be
    // free.
    return !cornerTap || !cornerBubbleVisible_;
}

void OffersGUI::ReleaseNextOfferAsCornerTap(bool cornerTap, double delay) {
    auto offer = OfferGUISessionNextOfferDataFromListUsingFilter();
    if (!offer) return;
    ReleaseOffer(offer, delay, cornerTap);
    // The record is what hides this offer from the next lookup, so it must be added before another
    // release is tried. Its delay is kept because the bubble starts that much later than the
    // timestamp.
    offersReleaseList_.push_back({std::move(offer), delays_.GetNow(), delay});
    if (cornerTap) cornerBubbleVisible_ = true;
}

void OffersGUI::ReleaseOffer(const std::shared_ptr<offers::OfferData>& offer, double delay, bool cornerTap) {
    // Works on a copy, so the keys set for this release do not leak into the next. They are
    // written last and override the same keys of a theme.
    Json dictionary = offerInitialisationData_ ? *offerInitialisationData_ : Json::object();
    if (cornerTap) dictionary["tapToRelease"] = true;
    dictionary["introDelayTime"] = delay;
    dictionary["corner"] = cornerToDisplayFrom_;
    dictionary["sizeScaleFactor"] = GetSizeScaleFactor();
    dictionary["cornerOffsetScaleFactor"] = GetCornerOffsetScaleFactor();
    offerGUIViewController_->UpdateBubbleViewForOffer(offer, std::move(dictionary));
}

void OffersGUI::AttemptReleaseOfAutoReleasedOfferAfterDelay(double delay) {
    if (CanReleaseOfferAsCornerTap(false)) ReleaseNextOfferAsCornerTap(false, delay);
}

void OffersGUI::AttemptReleaseOfCornerTapOfferAfterDelay(double delay) {
    if (CanReleaseOfferAsCornerTap(true)) ReleaseNextOfferAsCornerTap(true, delay);
}

double OffersGUI::AttemptReleaseOfAutoReleaseOffers(int count) {
    double delay = CalculateDelayTimeForRelease(kAutoReleaseSpacing) + kAutoReleaseLead;
    for (int i = 0; i < count; ++i) {
        AttemptReleaseOfAutoReleasedOfferAfterDelay(delay);
        delay += kAutoReleaseSpacing;
    }
    return delay;
}

// Auto releases come first; a corner bubble is considered only when their quota is used up. At the
// maximum number of active bubbles nothing happens until another event or update brings a new
// check.
void OffersGUI::DetermineIfAnyOffersShouldBeDisplayed() {
    if (static_cast<unsigned>(offerGUIViewController_->NumberOfBubblesActive()) >=
        GetMaximumNumberOfOffersToDisplay()) {
        return;
    }
    const bool inOrder = GetReleaseOffersInOrder();
    // Subtracted as signed numbers: a quota of 2 with 3 offers released gives -1 and leads to the
    // corner branch, where an unsigned result would wrap to a huge count.
    const int wanted =
        static_cast<int>(GetNumberOfOffersToAutoRelease()) - static_cast<int>(offersReleaseList_.size());
    if (wanted >= 1) {
        // In order mode the whole remaining group must be ready, or none of it leaves and the
        // corner stays out of turn too.
        if (inOrder &&
            !OfferGUISessionAreOffersAvailableAndReadyInOrderWithCount(static_cast<std::size_t>(wanted))) {
            return;
        }
        const std::size_t before = offersReleaseList_.size();
        AttemptReleaseOfAutoReleaseOffers(wanted);
        // Again only when something left: with too few offers ready it would check for ever.
        if (offersReleaseList_.size() > before) ScheduleCheck();
        return;
    }
    if (!inOrder || OfferGUISessionAreOffersAvailableAndReadyInOrderWithCount(1)) {
        AttemptReleaseOfCornerTapOfferAfterDelay(CalculateDelayTimeForRelease(kCornerReleaseSpacing));
    }
}

// Answers the request for the next offer by refilling the corner, after flying in extra bubbles if
// the configuration asks for more than one. With a count of 3 and the last release long past, two
// bubbles leave at 0.5 and 1.6 and the corner one follows at 2.7.
void OffersGUI::ShowNextOffer() {
    offerGUIViewController_->RemoveBadgeNotification();
    const unsigned count = GetNumberOfOffersToReleaseFromTheCorner();
    if (GetReleaseOffersInOrder() && !OfferGUISessionAreOffersAvailableAndReadyInOrderWithCount(count)) {
        return;
    }
    // Cleared before the releases, because CanReleaseOfferAsCornerTap would refuse the new corner
    // bubble while the flag is set.
    cornerBubbleVisible_ = false;
    double delay = 0;
    if (count != 1) delay = AttemptReleaseOfAutoReleaseOffers(static_cast<int>(count) - 1);
    AttemptReleaseOfCornerTapOfferAfterDelay(delay);
}

void OffersGUI::UpdateBadgeNotificationForOffer(const std::string& identifier) {
    // Unsigned, as the count has always been: with more bubbles than the maximum allows it wraps round, and
    // the number of new offers is taken instead.
    const auto active = static_cast<std::uint32_t>(offerGUIViewController_->NumberOfBubblesActive());
    // With a maximum of 3, one active bubble gives 3 and four give 0, which shows no badge; five
    // wrap round to 4294967295.
    std::uint32_t count = GetMaximumNumberOfOffersToDisplay() - active + 1u;
    // Limited before the cast, so that a larger count is not cut down to its low 32 bits.
    const auto fresh = static_cast<std::uint32_t>(
        std::min<std::size_t>(OfferGUISessionRemainingNewOffersToDisplay(), UINT32_MAX));
    if (fresh < count) count = fresh;
    if (count == 0 || OfferGUISessionHasOfferBeenDisplayed(identifier)) return;
    offerGUIViewController_->UpdateBadge(
        {{"identifier", "update"}, {"corner", cornerToDisplayFrom_}, {"text", std::to_string(count)}});
}

}  // namespace bubblegui
