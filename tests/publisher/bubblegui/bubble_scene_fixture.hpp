#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/nodes/badge_node.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/offers_gui.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace bubblegui::testing {

/// Stands in for the session as the handler of the offers, and keeps what the bubbles reported.
class RecordingOfferHandler final : public offers::OfferEventHandler {
public:
    void AddOfferToActivatedList(const std::string&) override {}
    void AddOfferToDisplayedList(const std::string& identifier) override;
    void PresentInterstitialAdsForOffer(const std::shared_ptr<offers::OfferData>&,
                                        const offers::OfferEventData&) override {}
    void OpenOfferUrl(const std::string& url, bool, const offers::OfferEventData&) override {
        opened.push_back(url);
    }
    Subscription ObserveOpenUrlCompleted(std::function<void(const offers::OpenUrlCompletion&)>) override {
        return {};
    }

    std::vector<std::string> released;
    std::vector<std::string> opened;
};

/// A real offers session with offers that are ready, and the GUI over a headless game's overlays. The
/// screen is 1280 x 720 points over the fixture's back buffer; one step is one game update.
class BubbleSceneFixture : public BubbleFixture {
protected:
    static constexpr Point2f kScreen{1280, 720};

    BubbleSceneFixture();
    ~BubbleSceneFixture() override;

    /// A store offer with one picture, or `pictures` of them.
    std::shared_ptr<offers::OfferData> AddOffer(const std::string& identifier, int pictures = 1);
    /// Makes the GUI and starts it drawing from corner 3.
    void Show(std::shared_ptr<offers::OfferConfig> config = nullptr);
    void Destroy();
    void Step(int updates = 1);
    /// Steps until `done`, for at most `updates`; whether it came.
    template <typename Done>
    bool StepUntil(Done done, int updates = 600) {
        for (int i = 0; i < updates; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    std::vector<std::shared_ptr<BubbleNode>> Bubbles() const;
    std::shared_ptr<BubbleNode> Bubble(const std::string& identifier) const;
    std::vector<std::shared_ptr<BadgeNode>> Badges() const;
    static std::string StateOf(const std::shared_ptr<BubbleNode>& bubble) {
        return bubble ? bubble->GetStateMachine().GetCurrentState() : "gone";
    }
    /// A scene point (y upwards) as the finger sees it.
    static Point2f ViewPoint(Point2f scene) { return {scene.x, kScreen.y - scene.y}; }

    /// A finger on the view at a view point; whether the view took it.
    bool Touch(TouchLocationState state, Point2f viewPoint);
    bool Tap(Point2f viewPoint);
    /// Drags from one view point to another in `steps` game updates, and lifts the finger.
    void Drag(Point2f from, Point2f to, int steps);

    RecordingOfferHandler handler;
    RandomSource random{12345};
    /// The game's focus, as the GUI hears of it.
    Event<> gameActivated;
    Event<> gameDeactivated;
    std::unique_ptr<OffersGUI> gui;
    int raisedLayer = 0;  // +1 for each "on", -1 for each "off"

private:
    Subscription layer_;
};

}  // namespace bubblegui::testing
