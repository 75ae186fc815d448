/*
 * Plays whole levels as a player would, with keys, taps and controller buttons, and checks lives,
 * money, popups and scene changes. A test opens a level, mostly a small one built in a TestYard,
 * and then lets frames pass until a condition comes true, since popups, camera moves and scene
 * switches take time. The scene counts the lives and its play state holds the run and the car,
 * while wallet, statistics and purchases outlive the level and are compared before and after. The
 * last tests load many levels in turn to see that handlers, objects and pictures are given back.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include "engine/content/content_scope.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/triggers/keyed_registry.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/core/prefs_store.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/buttons/counter_badge_button.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/start_level.hpp"
#include "test_yard.hpp"

namespace game {
namespace {

using playtest::Find;
using playtest::FindOnTop;

// Not the first level, which starts paused to explain the driving; this one can be played at once.
constexpr int kLevel = 2;

class LevelSceneTest : public ::testing::Test {
protected:
    // Runs after the driver member has been built, so the game already exists here. The crash hint
    // is turned off because it would stop the first crash with a popup and give the life back.
    LevelSceneTest() {
        playtest::SkipSplash();
        Manager().GetSettings().crashHintPending = false;
        Manager().GetPurchaseState().unlock0 = true;  // no advertising breaks
    }

    // The callback changes the level's data before the run is made from it, so everything the
    // level needs has to be built in there.
    void Open(const std::function<void(TestYard&)>& build) {
        scene = &playtest::StartLevel(driver, kLevel, [&](LevelData& level) {
            TestYard yard(level);
            build(yard);
        });
        // Two frames for the level to come up before a test presses anything.
        driver.Advance(2);
    }
    void OpenWithWall() {
        Open([](TestYard& yard) { yard.Wall("wall", 120); });
    }

    /// Holds the key until the condition comes true.
    void Hold(Keys key, const std::function<bool()>& condition) {
        driver.GetInput().SendKey(key, true);
        // An EXPECT and not an ASSERT, so the key is let go even when the condition never comes; a
        // key left down would drive on through the rest of the test.
        EXPECT_TRUE(driver.AdvanceUntil(condition));
        driver.GetInput().SendKey(key, false);
        // The release only reaches the game with a frame.
        driver.Advance();
    }
    // Goes forwards only; the tests that back up hold the Down key themselves.
    void DriveTo(float x) {
        Hold(Keys::Up, [&] { return GetCarX() >= x; });
    }
    /// Drives on until a life is lost or the run is interrupted.
    void Crash() {
        const int lives = scene->GetLives();
        // The pause matters where no life is lost, as with a failed rule or a hit that is paid for
        // by a bonus. The key would otherwise be held until the wait gives up.
        Hold(Keys::Up, [&] { return scene->GetLives() < lives || Run().IsPaused(); });
    }
    void LoseTheLastLife() {
        OpenWithWall();
        scene->SetLives(1);
        Crash();
        // A failing ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(WaitFor("OutOfLivesPopup"));
    }
    [[nodiscard]] bool WaitFor(std::string_view name) {
        return driver.AdvanceUntil([&] { return Find(name) != nullptr; });
    }
    [[nodiscard]] bool WaitForScene(std::string_view key) {
        // After a retry, the old and the new scene have the same key. A frame lets the switch get
        // under way, or the wait could end on the level being left.
        driver.Advance();
        // The loading scene stays until it has been seen.
        driver.Draw();
        return driver.AdvanceUntil([&] { return driver.GetSceneKey() == key; });
    }
    [[nodiscard]] bool WaitForPlay() {
        return driver.AdvanceUntil([&] { return IsPlaying(); });
    }
    /// Taps through the awards that follow a receipt.
    void LeaveReceipt(std::string_view button) {
        // At most 60 rounds of 30 frames, about half a minute. Each Escape closes one round of
        // awards, until the button asked for is on top and can be tapped.
        for (int i = 0; i < 60 && !FindOnTop(button); ++i) {
            driver.Advance(30);
            if (EngineServices::UiHost->GetInputRoot()->GetName() == "Awards") driver.PressKey(Keys::Escape);
        }
        driver.Tap(button);
    }

    // Both are needed, because a paused run keeps the state Running.
    bool IsPlaying() { return Run().GetState() == RunState::Running && !Run().IsPaused(); }
    // Read from the scene at each call, since a retry or a new level brings another run. A level
    // must have been opened before.
    LevelPlayState& Run() { return *scene->GetPlayState(); }
    float GetCarX() { return Run().GetCurrentCar()->GetTransform().GetPosition().x; }
    static GameManager& Manager() { return *GameManager::Instance; }

    playtest::Driver driver;
    // Not owned. A retry loads the same scene object again, so the pointer stays good after one,
    // and it is set anew with each level opened.
    LevelScene* scene = nullptr;
};

TEST_F(LevelSceneTest, ARealLevelIsWonPaidAndSavedAndLeadsToTheNext) {
    scene = &playtest::StartLevel(driver, 1);
    EXPECT_TRUE(Run().IsPaused()) << "the first level explains how to drive";
    driver.Tap("Tap to continue");
    // Worked out before driving, as the win pays into the same wallet. A perfect run has no
    // deductions, so it brings the stage's value and 500 for each coin.
    const int expected = Wallet::Instance->GetPrimary() + Manager().GetLevelData().captions.at(0).value +
                         500 * Run().GetPickupsTotal();
    // Kept as an address: the current rank being another record afterwards shows the change,
    // without naming either rank.
    const RankRecord* rank = &ProfileRoot::Ranks().GetCurrent();
    ASSERT_TRUE(playtest::Autopilot(driver, Run(), 1).DriveToEnd());
    EXPECT_EQ(Wallet::Instance->GetPrimary(), expected);
    EXPECT_TRUE(scene->HasRankChanged()) << "the first perfect level brings the first rank";
    EXPECT_NE(&ProfileRoot::Ranks().GetCurrent(), rank);

    LeaveReceipt("Next level");
    ASSERT_TRUE(WaitForScene(LevelScene::kKey));
    EXPECT_EQ(Manager().GetLevelPath(), "levels/2.json");
    EXPECT_TRUE(IsPlaying());

    // Starts the game anew, so what is read below can only come from what was saved.
    driver.Restart();
    playtest::SkipSplash();
    EXPECT_TRUE(Manager().GetLevelProgress().GetRecord(1)->IsPerfect());
    EXPECT_EQ(Wallet::Instance->GetPrimary(), expected);
}

TEST_F(LevelSceneTest, ACrashCostsOneLifeAStarAndMoney) {
    Open([](TestYard& yard) {
        yard.Pickup("coin", 70);
        yard.Wall("wall", 160);
        // The place to stop lies behind the start. The car can back into it after hitting the wall
        // ahead.
        yard.Bay(-400, -60);
    });
    const int before = Wallet::Instance->GetPrimary();
    Crash();
    // Two seconds after the crash, still one life gone and not more.
    driver.Advance(120);
    EXPECT_EQ(scene->GetLives(), 4);
    Hold(Keys::Down, [&] { return GetCarX() < -120; });
    ASSERT_TRUE(WaitFor("LevelResultsPopup"));
    EXPECT_EQ(Manager().GetLevelProgress().GetRecord(kLevel)->GetGrade(), 4);
    // The stage's 1000 and the coin's 500 make 1500; one bump takes 15 percent, 225, and leaves
    // 1275.
    EXPECT_EQ(Wallet::Instance->GetPrimary() - before, 1275);

    // Nothing brings a finished run back.
    StoreManager::Instance->GrantItem(ProductId::kLastLife);
    scene->Resume();
    driver.SetFocus(false);
    driver.SetFocus(true);
    EXPECT_EQ(Run().GetState(), RunState::Finished);

    LeaveReceipt("Retry");
    ASSERT_TRUE(WaitForScene(LevelScene::kKey));
    // The retry starts with full lives, the coin back in place and no incidents, though the scene
    // is the same object.
    EXPECT_EQ(scene->GetLives(), 5);
    EXPECT_EQ(Run().GetPickupsLeft(), 1);
    EXPECT_EQ(scene->GetIncidents().Count(IncidentKind::Bump), 0);
}

TEST_F(LevelSceneTest, TheDaysBonusLevelPaysItsBonusOnce) {
    DailyBonus& bonus = ProfileRoot::Bonus();
    // Level, amount and streak are read before the first win, which changes the bonus's state.
    const int level = bonus.GetBonusLevel();
    const int amount = bonus.GetAmount();
    const int streak = bonus.GetStreak();
    ASSERT_GT(amount, 0);
    // Wins the bonus level by backing into the bay and returns what that paid. The level has no
    // coins and nothing to hit, so the pay is the stage's money and, if due, the bonus.
    const auto win = [&] {
        scene = &playtest::StartLevel(driver, level, [](LevelData& data) { TestYard(data).Bay(-400, -60); });
        driver.Advance(2);
        const int before = Wallet::Instance->GetPrimary();
        Hold(Keys::Down, [&] { return GetCarX() < -120; });
        EXPECT_TRUE(WaitFor("LevelResultsPopup"));
        return Wallet::Instance->GetPrimary() - before;
    };

    EXPECT_EQ(win(), TestYard::kStageMoney + amount);
    EXPECT_TRUE(bonus.IsClaimed());
    EXPECT_EQ(bonus.GetStreak(), streak + 1);
    EXPECT_EQ(Manager().GetPlayerStats().bonusTotal, amount);
    EXPECT_EQ(win(), TestYard::kStageMoney) << "the bonus is paid once a day";
    EXPECT_EQ(Manager().GetPlayerStats().bonusTotal, amount);
}

TEST_F(LevelSceneTest, TheWayToACoinCostsAFreeUseAndThenCoins) {
    Open([](TestYard& yard) {
        // Far off to the side, so that the coin is neither taken nor in the car's way while the
        // camera visits it.
        yard.Pickup("coin", 100, -500);
        yard.Bay(-400, -60);
    });
    Manager().SetFreeUseCount(1);
    // A tap on the action button asks for the way; the frame after it lets the scene answer.
    const auto ask = [&] {
        driver.Tap(scene->GetDriveInput()->GetActionButton());
        driver.Advance();
    };
    ask();
    EXPECT_EQ(Manager().GetFreeUseCount(), 0);
    EXPECT_TRUE(Run().IsPaused()) << "the camera goes to the coin";
    ASSERT_TRUE(WaitForPlay());

    // With no free use left, the same tap opens an offer instead. Turning it down goes back to the
    // run and costs nothing.
    ask();
    ASSERT_TRUE(WaitFor("FreeUsesOffer"));
    EXPECT_TRUE(Run().IsPaused());
    driver.PressKey(Keys::Escape);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Manager().GetFreeUseCount(), 0);

    // The money comes only now, so that the first offer was refused by a player who could not have
    // paid.
    Wallet::Instance->AddPrimary(100'000);
    const int before = Wallet::Instance->GetPrimary();
    ask();
    ASSERT_TRUE(WaitFor("FreeUsesOffer"));
    driver.Tap("Buy");
    driver.Advance(10);
    EXPECT_LT(Wallet::Instance->GetPrimary(), before);
    // The full ten are left, although the way is shown straight after the purchase.
    EXPECT_EQ(Manager().GetFreeUseCount(), 10);
    EXPECT_TRUE(Run().IsPaused()) << "the way is shown at once";
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(LevelSceneTest, BoughtLivesAndTheLastLifeCostNoMoney) {
    // With this tier bought, the crash takes neither a life nor money, but it still interrupts the
    // run, which is what ends the wait in Crash.
    Manager().GetPurchaseState().SetTier(1);
    OpenWithWall();
    Crash();
    EXPECT_EQ(scene->GetLives(), 5);
    EXPECT_EQ(scene->GetIncidents().Count(IncidentKind::Bump), 0);

    Manager().GetPurchaseState().extraUnlock = true;
    OpenWithWall();
    scene->SetLives(1);
    // Crash can't be used here: no life goes and the run is not interrupted, so its condition
    // would not come true. The statistics count the hit even so, and 2 is this one after the one
    // above.
    Hold(Keys::Up, [&] { return Manager().GetPlayerStats().wallHits == 2; });
    EXPECT_EQ(scene->GetLives(), 1);
    EXPECT_EQ(scene->GetIncidents().Count(IncidentKind::Bump), 0);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(LevelSceneTest, TheFirstCrashExplainsLivesAndGivesOneBack) {
    // Turns the hint back on, which the fixture had turned off.
    Manager().GetSettings().crashHintPending = true;
    OpenWithWall();
    Crash();
    ASSERT_TRUE(Find("LivesHintPopup"));
    driver.Tap("MoreLives");
    EXPECT_EQ(scene->GetLives(), 5);
    EXPECT_TRUE(IsPlaying());
    // Cleared once shown, so the next crash costs its life in the usual way.
    EXPECT_FALSE(Manager().GetSettings().crashHintPending);
}

TEST_F(LevelSceneTest, TheLastLifeEndsTheRunUntilLivesAreBought) {
    LoseTheLastLife();
    EXPECT_EQ(Run().GetState(), RunState::Lost);

    // Skipping asks first, and a no leads back to the popup, from which the next tap is made.
    driver.Tap("Skip level");
    driver.Tap("No");
    driver.Tap("ThreeLives");
    ASSERT_TRUE(Find("ThreeLivesOffer"));
    driver.PressKey(Keys::Escape);
    ASSERT_TRUE(WaitFor("OutOfLivesPopup"));

    // A purchase that fails revives nothing.
    driver.Tap("LastLife");
    // Raised by hand in place of a store's answer, so the run must stay lost and the popup open.
    StoreManager::Instance->PurchaseFailed.Raise(StoreError::Abandoned);
    EXPECT_TRUE(Find("OutOfLivesPopup"));
    EXPECT_EQ(Run().GetState(), RunState::Lost);
}

TEST_F(LevelSceneTest, TokensCoinsAndVideosBuyLives) {
    // Just enough: three lives cost three tokens, and none is left afterwards.
    Manager().SetHintCount(3);
    LoseTheLastLife();
    driver.Tap("ThreeLives");
    driver.Tap("OK");
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(scene->GetLives(), 3);
    EXPECT_EQ(Manager().GetHintCount(), 0);

    Wallet::Instance->AddPrimary(100'000);
    const int before = Wallet::Instance->GetPrimary();
    // Read before buying, because the price of a single life goes up with each purchase, as the
    // last check on it shows.
    const float price = StoreManager::Instance->GetOneLifeItem().GetPrice();
    driver.Tap("MoreLives");
    driver.Tap("Buy");
    EXPECT_TRUE(WaitForPlay());
    EXPECT_EQ(scene->GetLives(), 4);
    EXPECT_EQ(before - Wallet::Instance->GetPrimary(), price);
    EXPECT_GT(StoreManager::Instance->GetOneLifeItem().GetPrice(), price);

    // Opens the level again and loses it again, for the third way to a life. The notice brings the
    // run back with a single life.
    LoseTheLastLife();
    PacingService::Instance->RaiseNotice();
    EXPECT_TRUE(WaitForPlay());
    EXPECT_EQ(scene->GetLives(), 1);
}

TEST_F(LevelSceneTest, ALifeFromAVideoIsNotLostAtOnceToTheCarJustHit) {
    // Against the wall behind it, the parked car cannot give way.
    Open([](TestYard& yard) {
        yard.Car("parked", "hatch_silver", 400, 0);
        yard.Wall("wall", 450);
    });
    scene->SetLives(1);
    driver.GetInput().SendKey(Keys::LeftShift, true);
    Crash();
    driver.GetInput().SendKey(Keys::LeftShift, false);
    ASSERT_TRUE(WaitFor("OutOfLivesPopup"));

    // The video pays while the level is away, and the player reads of the reward before closing it.
    Manager().GetPurchaseState().unlock0 = false;
    PacingService::Instance->RefreshAds();
    ASSERT_TRUE(driver.AdvanceUntil([] { return PacingService::Instance->IsFixedZoneAvailable(); }));
    PacingService::Instance->RunFixedBreak();
    // The break takes the place of the level's scene, so another key shows that it has begun.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.GetSceneKey() != LevelScene::kKey; }));
    driver.Advance(TimeSpan::FromSeconds(8));
    driver.Tap("Close");
    ASSERT_TRUE(WaitForPlay());
    // The car still stands against the parked one. Two seconds are longer than the second for
    // which a hit protects, so a contact counted anew would have taken the life by now.
    driver.Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(scene->GetLives(), 1);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(LevelSceneTest, PauseStopsTheClockAndLeadsOn) {
    OpenWithWall();
    // Either key opens the pause screen, and the same key closes it again.
    for (const Keys key : {Keys::Escape, Keys::Pause}) {
        driver.PressKey(key);
        ASSERT_TRUE(Find("PauseScreen"));
        const TimeSpan clock = Run().GetClock().total;
        driver.Advance(60);
        // Sixty frames pass on the screen while the run's clock stands still.
        EXPECT_EQ(Run().GetClock().total, clock);
        driver.PressKey(key);
        driver.Advance(5);
        EXPECT_GT(Run().GetClock().total, clock);
    }

    // Losing the focus opens the pause screen too, and it is still there when the focus is back:
    // the Retry button tapped next is on it.
    driver.SetFocus(false);
    driver.SetFocus(true);
    driver.Tap("Retry");
    driver.Tap("No");
    driver.Tap("Retry");
    driver.Tap("Yes");
    ASSERT_TRUE(WaitForScene(LevelScene::kKey));
    EXPECT_TRUE(IsPlaying());
    // Fewer than three steps prove a new run, not the old one going on.
    EXPECT_LT(Run().GetStepCount(), 3);

    driver.PressKey(Keys::Escape);
    driver.Tap("Menu");
    driver.Tap("Yes");
    EXPECT_TRUE(WaitForScene("MenuScene"));
    // The scene object outlives its level, so it can still be asked; its content is gone.
    EXPECT_FALSE(scene->IsLoaded());
}

TEST_F(LevelSceneTest, AControllersStartPausesAndGoesOnThoughItsOtherButtonsDrive) {
    OpenWithWall();
    driver.PressButton(Buttons::Start);
    ASSERT_TRUE(Find("PauseScreen"));
    EXPECT_TRUE(Run().IsPaused());
    driver.PressButton(Buttons::Start);
    driver.Advance(5);
    EXPECT_TRUE(IsPlaying());
    EXPECT_FALSE(Find("PauseScreen"));
}

TEST_F(LevelSceneTest, PushingOnWhatWasHitAcrossPausesCostsNoMoreLives) {
    // Pairs each obstacle with the statistic that counts hits on it, as a pointer to the member,
    // so that one loop can check both kinds.
    struct Case {
        const char* what;
        std::function<void(TestYard&)> build;
        int PlayerStats::*counter;
    };
    const Case cases[] = {
        {"wall", [](TestYard& yard) { yard.Wall("wall", 120); }, &PlayerStats::wallHits},
        // Against the wall behind it, the parked car cannot give way.
        {"parked car",
         [](TestYard& yard) {
             yard.Car("parked", "hatch_silver", 400, 0);
             yard.Wall("wall", 450);
         },
         &PlayerStats::impacts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.build);
        // The statistics carry over from case to case, so the hits are compared with the number
        // before this one.
        const int counted = Manager().GetPlayerStats().*c.counter;
        Crash();
        ASSERT_EQ(scene->GetLives(), 4);
        ASSERT_EQ(Manager().GetPlayerStats().*c.counter, counted + 1);
        // Short pulses into it with a pause between them: the car never leaves it.
        for (int pulse = 0; pulse < 6; ++pulse) {
            driver.GetInput().SendKey(Keys::Up, true);
            // Too short to get away from the obstacle, but enough to press against it once more.
            driver.Advance(TimeSpan::FromSeconds(0.3));
            driver.GetInput().SendKey(Keys::Up, false);
            driver.PressKey(Keys::Pause);
            ASSERT_TRUE(Find("PauseScreen"));
            // Longer than the protection after a hit, so a pause that let time run on, or that
            // made the touch count as new, would cost a life at the next pulse.
            driver.Advance(TimeSpan::FromSeconds(1.5));
            driver.PressKey(Keys::Pause);
            driver.Advance(5);
        }
        // And pushing on without a pause.
        Hold(Keys::Up,
             [&] { return Run().GetClock().total > TimeSpan::FromSeconds(8) || scene->GetLives() < 4; });
        // By now the run's clock has passed eight seconds unless a life went, so the protection of
        // the first hit is long over.
        EXPECT_EQ(scene->GetLives(), 4);
        EXPECT_EQ(Manager().GetPlayerStats().*c.counter, counted + 1);
        // Back to the menu, so that the next case starts with a level opened from there.
        driver.PressKey(Keys::Escape);
        driver.Tap("Menu");
        driver.Tap("Yes");
        ASSERT_TRUE(WaitForScene("MenuScene"));
    }
}

TEST_F(LevelSceneTest, ScrapingAlongAKerbOfManyPiecesIsOneTouch) {
    scene = &playtest::StartLevel(driver, kLevel, [](LevelData& level) {
        TestYard yard(level);
        // Turns the car a little, so that it meets the kerb at a flat angle and slides along it
        // instead of stopping.
        level.placements.front().rotation = 8;  // towards the kerb
        // A long kerb with a slight bend every 100 units: the physics holds it as many pieces.
        std::vector<Vector2> kerb;
        // 44 points from x = -300 to x = 4000, with y going between 60 and 64. The two points
        // after them close the shape along y = 140.
        for (int i = 0; i <= 43; ++i) kerb.push_back({-300.0f + 100.0f * float(i), 60.0f + float(i % 2) * 4});
        kerb.push_back({4000, 140});
        kerb.push_back({-300, 140});
        yard.Shape("kerb", "solid", std::move(kerb));
    });
    driver.Advance(2);
    const int hits = Manager().GetPlayerStats().wallHits;
    // The time limit ends the wait if the car gets stuck; the check on its position then tells the
    // two ends apart.
    Hold(Keys::Up, [&] { return GetCarX() > 2000 || Run().GetClock().total > TimeSpan::FromSeconds(20); });
    EXPECT_GT(GetCarX(), 2000) << "the car slid along the kerb";
    // The car goes from piece to piece without leaving the kerb, so the whole slide adds one hit
    // and costs one life.
    EXPECT_EQ(Manager().GetPlayerStats().wallHits, hits + 1);
    EXPECT_EQ(scene->GetLives(), 4);
}

TEST_F(LevelSceneTest, TheThirdRetryBringsAnOfferAndQuittingMeanwhileIsSafe) {
    OpenWithWall();
    for (int retry = 1; retry <= 3; ++retry) {
        scene->RetryLevel();
        ASSERT_TRUE(WaitForScene(LevelScene::kKey));
        // Looked for after each retry, so that an offer at the first or second fails the test as
        // well as a missing one at the third.
        EXPECT_EQ(Find("ExtraOfferPanel") != nullptr, retry == 3);
    }
    // One more retry with the offer open, and the test ends a frame later, so the game is taken
    // down in the middle of the switch.
    scene->RetryLevel();
    driver.Advance();
}

TEST_F(LevelSceneTest, ACrashWithTrafficClearsTheRoad) {
    // Runs from right to left, so the traffic comes head-on at the player.
    Open([](TestYard& yard) { yard.Lane("road", {1000, 0}, {-1000, 0}); });
    Crash();
    ASSERT_TRUE(Find("LevelOverlayScreen"));
    // Holds on to the entity, so that it can still be asked after the road has been cleared. As
    // the lane's first car, it is the one that was met.
    const EntityPtr hit = Run().GetTraffic()->GetActiveCars().front();
    ASSERT_TRUE(WaitForPlay());
    driver.Advance(2);
    EXPECT_FALSE(hit->Get<CarController>()->IsVisible());
    EXPECT_EQ(scene->GetLives(), 4);
    EXPECT_EQ(scene->GetIncidents().Count(IncidentKind::TrafficCrash), 1);
}

TEST_F(LevelSceneTest, AFailedRuleLeadsBackToTheCheckpoint) {
    Open([](TestYard& yard) {
        yard.AtStart({"save_checkpoint"});
        yard.Area("pit", 100, 400);
        yard.Rule({{"car_in_area", "pit"}}, {{"fail"}});
    });
    // No life is lost by a failed rule, so here it is the pause that ends the wait.
    Crash();
    ASSERT_TRUE(WaitForPlay());
    EXPECT_NEAR(GetCarX(), 0, 1);
    // Going back to the checkpoint is free, unlike a crash.
    EXPECT_EQ(scene->GetLives(), 5);
}

TEST_F(LevelSceneTest, AGemGivesALifeAndACompassShowsTheNearestCoin) {
    Open([](TestYard& yard) {
        yard.Pickup("gem", 70);
        yard.Pickup("compass", 140);
        // From the compass at x = 140 this coin is about 1150 away and the next one about 500, so
        // the camera must go to the second.
        yard.Pickup("coin", -900, 500);
        yard.Pickup("coin", 100, -500);
    });
    scene->SetLives(3);
    // The gem on the way gives its life without a pause; the run stops only at the compass.
    Hold(Keys::Up, [&] { return Run().IsPaused(); });
    EXPECT_EQ(scene->GetLives(), 4);
    // Where the view was when the run stopped, to compare with once the camera has come back.
    const Vector2 home = Run().GetViewCentre();
    driver.Advance(TimeSpan::FromSeconds(3));
    EXPECT_NEAR(Run().GetViewCentre().x, 100, 1);
    EXPECT_LT(Run().GetViewCentre().y, -200);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_LT(Vector2::Distance(Run().GetViewCentre(), home), 20);
}

TEST_F(LevelSceneTest, EveryChangeOfCarEndsWithTheNewOneDriving) {
    // Enough changes for some to be celebrated.
    constexpr int kChanges = 20;
    Open([](TestYard& yard) {
        yard.Car("other", "van_blue", 0, 300);
        // No rule waits for 0, so nothing changes until the test raises the number.
        yard.AtStart({"set_pref", "turn", "0"});
        for (int turn = 1; turn <= kChanges; ++turn) {
            // Odd turns go to the other car and even ones to the player's, so each turn changes
            // the car. The condition on the exact turn keeps earlier rules from taking the car
            // back.
            yard.Rule({{"pref_equals", "turn", std::to_string(turn)}, {"car_stopped"}},
                      {{"select_car", turn % 2 ? "other" : "player"}});
        }
    });
    int slowest = 0;
    for (int turn = 1; turn <= kChanges; ++turn) {
        PrefsStore::Increment("turn");
        const int start = Run().GetStepCount();
        driver.Advance();
        // The first change is interrupted by the pause screen, after which it must still come to
        // its end.
        if (turn == 1) {
            driver.PressKey(Keys::Escape);
            driver.Tap("Resume");
        }
        // A change is over when the new car's engine runs.
        ASSERT_TRUE(driver.AdvanceUntil([&] { return Run().GetCurrentCar()->IsEngineOn(); }));
        slowest = std::max(slowest, Run().GetStepCount() - start);
        // The view has followed to the car now driven: the other stands at y = 300, the player's
        // at 0.
        EXPECT_NEAR(Run().GetViewCentre().y, turn % 2 ? 300 : 0, 30);
        EXPECT_FALSE(Find("Blocker"));
    }
    // Plain changes take fewer steps. A slowest one above 110 shows that a celebrated change was
    // among those tried, without which the test would prove less than it says.
    EXPECT_GT(slowest, 110) << "no change was celebrated";
}

TEST_F(LevelSceneTest, AHundredLoadsLeaveNothingBehind) {
    // Counts the handlers on objects that outlive a level, and the layers of the interface. A
    // level that fails to unsubscribe makes one of these numbers grow.
    const auto countHandlers = [] {
        return std::vector{FrameTickService::Instance->Tick.GetHandlerCount(),
                           StoreManager::Instance->Purchased.GetHandlerCount(),
                           Wallet::Instance->PrimaryChanged.GetHandlerCount(),
                           MainGame::Instance->Deactivated.GetHandlerCount(),
                           ProfileRoot::Achievements().Changed.GetHandlerCount(),
                           EngineServices::UiHost->GetLayers().size()};
    };
    // An empty scene holds nothing of its own, so whatever is left after the switch was left by
    // the level.
    const auto leave = [&] {
        EngineServices::SceneManager->SwitchTo(std::make_shared<Scene>("Empty"), true);
        driver.Advance(2);
    };
    driver.Advance();
    // The numbers to compare with are taken in the same empty scene in which those at the end are.
    leave();
    const auto before = countHandlers();
    // Lights, traffic, night, trailer, snow.
    constexpr int kLevels[] = {18, 20, 24, 41, 42};
    for (int load = 0; load < 100; ++load) {
        // The level goes by the remainder of 5 and the way it is left by that of 3. These share no
        // factor, so every 15 loads pair each level with each way: paused, with the camera on a
        // target, or simply driving.
        scene = &playtest::StartLevel(driver, kLevels[load % std::size(kLevels)]);
        driver.Advance(5);
        if (load % 3 == 0) scene->ShowPauseMenu();
        if (load % 3 == 1) scene->ShowTarget();
        // Weak pointers, because a shared one would itself keep alive what is meant to go.
        const std::weak_ptr<PhysicsWorld> world = PhysicsWorldComponent::Instance->GetWorld();
        const std::weak_ptr<Entity> car = Run().GetCurrentCarEntity();
        const std::weak_ptr<DisplayNode> node = Run().GetCurrentCar()->GetView().GetRoot().weak_from_this();
        const std::weak_ptr<UiElement> root = EngineServices::UiHost->GetLayers().back();
        leave();
        // Checked at each load, so that a failure names the first level and way of leaving that
        // keeps something.
        ASSERT_TRUE(world.expired() && car.expired() && node.expired() && root.expired()) << "load " << load;
    }
    // Gives whatever still runs on after the last level time to end before the final counts.
    driver.Advance(TimeSpan::FromSeconds(10));
    EXPECT_EQ(countHandlers(), before);
    EXPECT_EQ(EngineServices::DisposableTracker->GetCount(), 0);
    EXPECT_TRUE(EngineServices::KeyedRegistry->GetEntries().empty());
    EXPECT_EQ(PhysicsWorldComponent::Instance->GetWorld()->GetB2World().GetBodyCount(), 0);
}

TEST_F(LevelSceneTest, ThePicturesOfLevelsLeftBehindAreUnloaded) {
    // Returns how many assets are loaded while the given level is open.
    const auto loadedWith = [&](int level) {
        scene = &playtest::StartLevel(driver, level);
        driver.Advance(2);
        return EngineServices::ContentScope->GetLoadedAssetCount();
    };
    const int first = loadedWith(18);
    // Other maps, props and cars.
    for (const int level : {20, 24, 41, 42, 100, 150, 200, 250}) loadedWith(level);
    // The same level needs the same pictures, so a higher count than the first time would be what
    // the levels in between had left. Fewer is allowed, as the first count may include something
    // loaded earlier.
    EXPECT_LE(loadedWith(18), first);
}

}  // namespace
}  // namespace game
