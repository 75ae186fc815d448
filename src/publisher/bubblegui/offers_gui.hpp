#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/json.hpp"
#include "base/random_source.hpp"
#include "framework/math/vector2.hpp"
#include "publisher/bubblegui/bubble_events.hpp"
#include "publisher/bubblegui/support/update_delays.hpp"
#include "publisher/offers/session/offer_gui_impl_base.hpp"

namespace framework {
class OverlayStack;
}

namespace offers {
class OfferData;
}

namespace bubblegui {

class BubbleViewController;
struct GuiResources;

/// What the game hands the bubbles: the size of its virtual screen, its sound switch, its chance and its
/// focus.
struct OffersGUIEnvironment {
    /// Points; the bubbles' whole world, with no turning.
    Vector2 screenSize;
    /// No switch means sound is on.
    std::function<bool()> isSoundOn;
    RandomSource* random = &RandomSource::Shared();
    /// The game gained or lost the focus: the bubbles stop ticking while it is away, and start afresh when
    /// it is back. Either may be missing.
    Event<>* activated = nullptr;
    Event<>* deactivated = nullptr;
};

/// The offers shown as bubbles over the game, for one showing. It decides when offers leave the library as
/// bubbles: flown in at once (auto release), or parked in the corner with a badge until the player taps or
/// drags them out (corner-tap release). It owns its scene, theme, texture and program caches and notices, so
/// nothing of one showing reaches the next. Delays and release times count the game's updates.
class OffersGUI final : public offers::OfferGUIImplBase {
public:
    static constexpr int kMaximumCount = 100;  // a feed's counts drive loops
    static constexpr double kMaximumScaleFactor = 4;
    static constexpr double kAutoReleaseSpacing = 1.1;    // seconds between auto-released bubbles
    static constexpr double kAutoReleaseLead = 0.5;       // seconds before the first of them
    static constexpr double kCornerReleaseSpacing = 5.0;  // seconds after the bubble before
    static constexpr double kCheckAfterActivation = 2.0;  // seconds
    static constexpr double kCheckAfterClose = 0.5;       // seconds
    static constexpr double kFadeOutDuration = 0.25;      // seconds
    static constexpr int kOverlayLevel = 50;              // over the game, beneath the host's modal views

    /// The class factory the library calls through its `OfferGUIFactory`.
    static std::unique_ptr<OffersGUI> OfferGUIWithConfig(
        const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme,
        const OffersGUIEnvironment& environment);

    OffersGUI(const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme,
              const OffersGUIEnvironment& environment);
    ~OffersGUI() override;

    // What the library asks of its GUI.
    void StartDrawingOnView(framework::OverlayStack& view) override;
    void PauseDrawing() override;
    void ResumeDrawing() override;
    void DeactivateUIWithCallback(std::function<void()> onGone) override;
    void RemoveView() override;
    host::ModalPresenter* GetOfferGUIViewController() override;
    host::ModalPresenter* GetOfferGUIViewControllerForModalView() override;
    void SetCornerToDisplayFrom(int corner) override;
    int GetCornerToDisplayFrom() const { return cornerToDisplayFrom_; }
    int GetFrameInterval() const override;
    void SetFrameInterval(int frameInterval) override;
    int GetUpdateMethod() const override;
    void SetUpdateMethod(int updateMethod) override;
    void OfferDataUpdatedWithConfig(const std::shared_ptr<const offers::OfferConfig>& config) override;
    void OfferImageDataUpdated() override;
    void OfferInterstitialDataUpdated() override;

    // Release scheduling.
    struct ReleaseRecord {
        std::shared_ptr<offers::OfferData> offer;
        std::int64_t timestamp = 0;  // game updates
        double delay = 0;            // seconds after which the bubble starts to move
    };
    void DetermineIfAnyOffersShouldBeDisplayed();
    double CalculateDelayTimeForRelease(double seconds) const;
    bool CanReleaseOfferAsCornerTap(bool cornerTap) const;
    void ReleaseNextOfferAsCornerTap(bool cornerTap, double delay);
    void ReleaseOffer(const std::shared_ptr<offers::OfferData>& offer, double delay, bool cornerTap);
    void AttemptReleaseOfAutoReleasedOfferAfterDelay(double delay);
    void AttemptReleaseOfCornerTapOfferAfterDelay(double delay);
    /// The time slot after the last of `count` auto releases.
    double AttemptReleaseOfAutoReleaseOffers(int count);
    std::vector<std::string> BuildOffersReleasedFilterArray() const;
    void ShowNextOffer();
    void UpdateBadgeNotificationForOffer(const std::string& identifier);

    // What the GUI asks the offers session, always about the offers it has not released yet.
    std::shared_ptr<offers::OfferData> OfferGUISessionNextOfferDataFromListUsingFilter() const;
    std::size_t OfferGUISessionRemainingNewOffersToDisplay() const;
    bool OfferGUISessionHasOfferBeenDisplayed(const std::string& identifier) const;
    bool OfferGUISessionOfferDataAvailable() const;
    bool OfferGUISessionAreOffersAvailableAndReadyInOrderWithCount(std::size_t count) const;

    // Values of the configuration, with their defaults; counts are kept within 0..100 and scale factors
    // within 0..4.
    unsigned GetMaximumNumberOfOffersToDisplay() const;
    unsigned GetNumberOfOffersToReleaseFromTheCorner() const;
    unsigned GetNumberOfOffersToAutoRelease() const;
    bool GetReleaseOffersInOrder() const;
    double GetSizeScaleFactor() const;
    double GetCornerOffsetScaleFactor() const;

    const std::vector<ReleaseRecord>& GetOffersReleaseList() const { return offersReleaseList_; }
    bool IsCornerBubbleVisible() const { return cornerBubbleVisible_; }
    const Json& GetOfferInitialisationData() const { return *offerInitialisationData_; }
    BubbleViewController& GetOfferGUIViewControllerImpl() const { return *offerGUIViewController_; }
    BubbleEvents& GetEvents() { return events_; }
    UpdateDelays& GetDelays() { return delays_; }
    GuiResources& GetResources() const { return *resources_; }

    /// The built-in bubble dictionary: every key a theme's "bubble.plist" may replace.
    static Json DefaultOfferInitialisationData();

private:
    void SetupOfferInitialisationData(const std::string& theme);
    void ScheduleCheck();
    void OnGameUpdate();

    bool cornerBubbleVisible_ = false;
    std::shared_ptr<const offers::OfferConfig> offerConfig_;
    int cornerToDisplayFrom_ = 0;
    std::unique_ptr<GuiResources> resources_;
    BubbleEvents events_;
    UpdateDelays delays_;
    std::unique_ptr<BubbleViewController> offerGUIViewController_;
    std::vector<ReleaseRecord> offersReleaseList_;
    std::unique_ptr<Json> offerInitialisationData_;
    OffersGUIEnvironment environment_;
    framework::OverlayStack* overlays_ = nullptr;
    bool fadingOut_ = false;
    int fadeUpdates_ = 0;
    std::vector<std::function<void()>> onGone_;
    Lifetime pendingChecks_;  // the checks and follow-ups that `RemoveView` cancels
    Lifetime lifetime_;
};

}  // namespace bubblegui
