/*
 * Runs the game's advertising logic against a scripted ad network and a clock that the tests move
 * by hand. The fixture installs the script, starts the game and marks the terms as met. A test
 * then advances the calendar, asks the pacing service for a decision and raises the ad client's
 * events itself, because the script raises none. Results are read from the recorded zones, the
 * pause, notice and resume events, the music and the current scene. The last test also answers web
 * requests, so that the game's own panel is ready and is chosen ahead of the network.
 */
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/graphics/image.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/overlays/status_overlay_panel.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

// Two fields steer the script: an empty configuration means that the network sent none, and
// available answers for whatever zone is asked about. ShowAd only records the zone, so an ad
// counts as open until the test raises AdClosed.
struct ScriptedAds final : FusePlatform {
    void RegisterCurrency(CurrencyType, int) override {}
    void RegisterLevel(int) override {}
    int RegisterEvent(const std::string&, const std::string&, const std::string&,
                      const EventVariables&) override {
        return 0;
    }
    void RegisterPurchase(const PurchaseReport&) override {}
    void RegisterProductList(const std::vector<ProductReport>&) override {}
    std::optional<ConfigurationTable::Values> GameConfiguration() override { return configuration; }
    void ShowAd(const std::string& zone) override { shown.push_back(zone); }
    bool IsAdAvailable(const std::string&) override { return available; }
    void DisplayNotifications() override {}
    bool IsSessionStarted() override { return true; }
    void StartSession(const std::string&) override {}
    void CreateWrapper() override {}

    std::optional<ConfigurationTable::Values> configuration;
    std::vector<std::string> shown;
    bool available = true;
};

class Advertising : public support::GameFixture {
protected:
    Advertising() {
        // The script is chosen before Start, because the services take their platform objects from
        // the factory as they come up.
        PlatformFactory::Current().fuse.Use<ScriptedAds>();
        Start();
        TermsService::Instance->SetCriteriaMet(true);
        GameManager::Instance->RaiseChanged();
    }

    static PacingService& Pacing() { return *PacingService::Instance; }
    // The cast is unchecked and holds only because the constructor chose ScriptedAds. Asking the
    // service each time leaves no pointer to go stale over a Restart.
    static ScriptedAds& Ads() { return static_cast<ScriptedAds&>(*FuseService::Instance->GetPlatform()); }
    // Zero seconds asks again at the same moment, and a negative number sets the clock back.
    // Deciding does not use a break up: a caller can be told First and still run that break
    // afterwards.
    BreakType DecideAfter(double seconds) {
        calendar.Advance(TimeSpan::FromSeconds(seconds));
        return Pacing().DecideBreakType(BreakOccasion::NextLevel);
    }
};

TEST_F(Advertising, BreaksKeepTheirIntervalsAndRules) {
    // No break is shown in between, so the waits add up: 600 seconds give nothing, 601 the first
    // kind, 601 + 300 = 901 the second. The Retry occasion gets none even then.
    EXPECT_EQ(DecideAfter(600), BreakType::None);
    EXPECT_EQ(DecideAfter(1), BreakType::First);
    EXPECT_EQ(DecideAfter(300), BreakType::Second);
    EXPECT_EQ(Pacing().DecideBreakType(BreakOccasion::Retry), BreakType::None);
    // Once the clock is back a day, the wait counts from the new time: 601 seconds later the
    // answer is First again, not Second.
    EXPECT_EQ(DecideAfter(-86'400), BreakType::None);
    EXPECT_EQ(DecideAfter(601), BreakType::First) << "a clock set back must not block breaks for a day";

    // Entry 6 is the text read back below as BreakOnNextLevel. It overrules the interval, since
    // the same moment gave First just before, and it survives a Restart.
    Ads().configuration = ConfigurationTable::Values{{"6", "never"}};
    FuseService::Instance->RefreshConfiguration();
    EXPECT_EQ(DecideAfter(0), BreakType::None);
    Restart();
    EXPECT_EQ(FuseService::Instance->GetText(ConfigId::BreakOnNextLevel), "never");
}

TEST_F(Advertising, ABreakPausesTheMusicAndTheWaitEndsBackInTheScene) {
    SceneManager& scenes = *EngineServices::SceneManager;
    const auto home = std::make_shared<Scene>("home");
    const auto transition = std::make_shared<TransitionSceneBase>("between");
    mainGame->GetScenes().transition = transition;
    scenes.SwitchTo(home, true);
    MusicPlayer::Instance->PlayNext();
    // No time has passed and no break is due, so the wait is over as soon as it is asked for.
    EXPECT_TRUE(Pacing().RunBreakAndWait(BreakOccasion::NextLevel).IsCompleted());

    ASSERT_EQ(DecideAfter(700), BreakType::First);
    const Task<bool> waiting = Pacing().RunBreakAndWait(BreakOccasion::NextLevel);
    Step();
    ASSERT_EQ(scenes.GetCurrent(), transition);
    EXPECT_TRUE(Pacing().ShowBreak(transition->GetOccasion()));
    EXPECT_EQ(Ads().shown, std::vector<std::string>{"break1"});
    EXPECT_FALSE(MusicPlayer::Instance->IsPlaying());
    // Closing the ad brings the music back but does not end the wait; only the switch to the
    // transition's target scene does that.
    Ads().AdClosed.Raise();
    EXPECT_TRUE(MusicPlayer::Instance->IsPlaying());
    EXPECT_FALSE(waiting.IsCompleted());
    scenes.SwitchTo(transition->GetTarget(), false);
    EXPECT_TRUE(waiting.IsCompleted());
    // The break that was shown starts the interval again, so the moment that gave First now gives
    // None.
    EXPECT_EQ(DecideAfter(0), BreakType::None);
}

TEST_F(Advertising, NoAdsLeavesOnlyTheVideoWhichPaysOnce) {
    StoreManager::Instance->GrantItem(ProductId::kNoAds);
    EXPECT_EQ(DecideAfter(1000), BreakType::None);

    std::string events;
    const Subscription paused = Pacing().Paused.Subscribe([&] { events += 'P'; });
    const Subscription paid = Pacing().Notice.Subscribe([&] { events += 'N'; });
    const Subscription resumed = Pacing().Resumed.Subscribe([&] { events += 'R'; });
    // The expected letters in order: showing the zone pauses (P), the first completion pays (N),
    // the second adds nothing, and closing resumes (R). The refused second show must not add
    // another P.
    EXPECT_TRUE(Pacing().ShowFixedZone());
    Ads().RewardedVideoCompleted.Raise("rewarded");
    Ads().RewardedVideoCompleted.Raise("rewarded");
    Ads().AdClosed.Raise();
    Ads().available = false;
    EXPECT_FALSE(Pacing().ShowFixedZone());
    EXPECT_EQ(events, "PNR");
}

/// A banner server that always has a picture.
Task<WebResponse> ServePictureAsync(WebRequest request, CancellationToken /*token*/) {
    // The availability question gets JSON and every other address gets the picture. The request is
    // taken by value, so the coroutine keeps its own copy.
    if (request.address.find("/available") != std::string::npos)
        co_return WebResponse{"", R"({"available": true})", true, HttpStatus::kOk};
    co_return WebResponse{"", EncodePng(Image(64, 32, Color(40, 90, 160))), true, HttpStatus::kOk};
}

TEST_F(Advertising, TheGamesOwnPanelComesFirstAndLeadsToItsPage) {
    int requests = 0;
    PlatformFactory::Current().sendWebRequest = [&](WebRequest request, CancellationToken token) {
        ++requests;
        return ServePictureAsync(std::move(request), token);
    };
    EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath("shared"));
    EngineServices::UiHost->BringLayerToFront(EngineServices::UiHost->AddLayer("between"));
    Pacing().RefreshAds();
    Step(4);
    // The answer is not needed here; the call moves the clock past the 600 seconds that a first
    // break waits for.
    DecideAfter(700);
    int resumed = 0;
    int requestsBeforeResuming = -1;
    const Subscription counting = Pacing().Resumed.Subscribe([&] {
        ++resumed;
        // The count is taken inside the handler, so it tells what had been sent at the moment of
        // resuming: the question and the picture, 2 in all.
        requestsBeforeResuming = requests;
    });
    ASSERT_TRUE(Pacing().ShowBreak(BreakOccasion::NextLevel));
    EXPECT_TRUE(Ads().shown.empty());

    auto* panel = dynamic_cast<StatusOverlayPanel*>(EngineServices::UiHost->GetInputRoot());
    ASSERT_NE(panel, nullptr);
    mainGame->StepDraw();
    // The served picture is one solid colour, so a single pixel near the left edge shows that the
    // panel drew it.
    EXPECT_EQ(platform.Capture().At(20, 360), Color(40, 90, 160));
    for (const PointerKind kind : {PointerKind::Pressed, PointerKind::Released}) {
        EngineServices::UiHost->DispatchTouch(1, kind, {640, 360});
    }
    Step(2);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(openedUrls.size(), 1u);
    // The game resumes first; only then is the next panel asked for.
    EXPECT_EQ(requestsBeforeResuming, 2);
    EXPECT_GT(requests, 2);
}

}  // namespace
}  // namespace game
