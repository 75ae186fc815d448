/*
 * Checks the game's service facades, each over a small scripted platform object that records what
 * it is told. A test registers its script with the platform factory before Start, finds the
 * created object through its singleton, and then plays the system's part by raising the platform's
 * events or changing its fields. Work that a service puts off is let through by Step, so most
 * checks come after a step or two. The alerts, the entity registry and the masking of logged text
 * are tested without a script.
 */
#include <map>

#include "game/core/game_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/named_entity_registry.hpp"
#include "game/services/notifications/notification_service.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/player_identity_service.hpp"
#include "game/services/service_sync.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/services/web/web_request_helper.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

/// A platform object of which the test can find the one that the game made.
template <class Self, class Platform>
struct Scripted : Platform, Singleton<Self> {};

// CancelAll empties the list as well as counting, so scheduled holds only what came after the
// latest cancel, and cancels tells how often the service rebuilt its reminders.
struct Reminders final : Scripted<Reminders, NotificationPlatform> {
    void CancelAll() override {
        ++cancels;
        scheduled.clear();
    }
    void Schedule(const std::string&, std::int64_t seconds, const std::string&) override {
        scheduled.push_back(seconds);
    }
    bool RequestAuthorization() override { return true; }
    bool IsAuthorized() const override { return authorized; }
    void Ready() override {}

    std::vector<std::int64_t> scheduled;
    int cancels = 0;
    bool authorized = true;
};

struct Gate final : Scripted<Gate, TermsPlatform> {
    void ShowTermsScreen() override { ++shown; }
    void Close() override {}
    void Start(bool, int) override {}
    int shown = 0;
};

struct Bubble final : Scripted<Bubble, OffersPlatform> {
    void Close() override {}
    void Hide() override { visible = false; }
    void Show() override { visible = true; }
    wrappers::WuxOffersWrapper* Init(const std::string&) override { return nullptr; }
    bool visible = false;
};

// Being signed in means nothing more than having an id. Scores keep the latest value for each
// board, while achievements counts calls, so a report sent twice would show.
struct Boards final : Scripted<Boards, LeaderboardPlatform> {
    void StartAuthentication() override {}
    void StopAuthentication() override {}
    Task<bool> SignInAsync() override {
        // The id is set before the event goes out, so a listener that asks at once already finds
        // the player signed in. The task itself answers false; the game has to learn of the
        // sign-in from PlayerChanged.
        id = "me";
        PlayerChanged.Raise({});
        co_return false;
    }
    bool IsAuthenticated() const override { return !id.empty(); }
    std::string GetPlayerId() const override { return id; }
    std::string GetPlayerAlias() const override { return id; }
    void ShowLeaderboards() override {}
    void ShowAchievements() override {}
    void ReportScore(const std::string& board, std::int64_t value) override { scores[board] = value; }
    void ReportAchievement(const std::string&) override { ++achievements; }
    void LoadFriends() override {}
    Task<> LoadFriendPlayers() override { co_return; }
    GameServicePlayerPtr CreatePlayer(const std::string& playerId) override {
        return std::make_shared<GameServicePlayer>(PlayerKind::GameService, playerId == id, playerId);
    }

    std::string id;
    std::map<std::string, std::int64_t> scores;
    int achievements = 0;
};

using Facades = support::GameFixture;

TEST_F(Facades, RemindersAreRescheduledOnceAFrameAndNeedPermission) {
    PlatformFactory::Current().notifications.Use<Reminders>();
    Start();
    NotificationService& service = *NotificationService::Instance;
    // Two of the three entries lead to a reminder. 259,200 seconds are three days, and the largest
    // entry is taken as minutes: 2,147,483,647 * 60 = 128,849,018,820, which no longer fits in 32
    // bits.
    service.ApplyConfiguration(ConfigurationTable({{"23", "0"}, {"24", "soon"}, {"25", "2147483647"}}));
    Step(2);
    // Both the start and the new configuration ask for a rescheduling, yet there is one cancel,
    // because the work is gathered up and done in a later step.
    EXPECT_EQ(Reminders::Instance->cancels, 1);
    EXPECT_EQ(Reminders::Instance->scheduled, (std::vector<std::int64_t>{259'200, 128'849'018'820}));

    Reminders::Instance->authorized = false;
    service.SetEnabled(true);
    service.RequestAuthorization();
    // The refusal is reported twice, but the player sees one alert, and nothing stays scheduled.
    Reminders::Instance->PermissionResult.Raise(false);
    Reminders::Instance->PermissionResult.Raise(false);
    Step(2);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(Reminders::Instance->scheduled.empty());
    Reminders::Instance->authorized = true;
    // The refusal did not turn off the player's own switch: once permission is back, the service
    // reads as enabled.
    EXPECT_TRUE(service.IsEnabled());
}

TEST_F(Facades, ReturningToTheGameRestartsTheRemindersEvenWhileThePromptIsOpen) {
    PlatformFactory::Current().notifications.Use<Reminders>();
    Start();
    NotificationService& service = *NotificationService::Instance;
    Step(2);
    // Start has already caused cancels of its own, so the later counts are taken relative to this
    // one.
    const int cancels = Reminders::Instance->cancels;
    service.RequestAuthorization();
    mainGame->SetActive(false);
    mainGame->SetActive(true);
    Step(2);
    EXPECT_EQ(Reminders::Instance->cancels, cancels + 1);
    // Coming back to the game is not an answer to the prompt, so no refusal is announced.
    EXPECT_TRUE(alerts.empty());

    // Initializing again reads the configuration again, on the platform object it has.
    Reminders* platform = Reminders::Instance;
    service.Initialize();
    Step(2);
    EXPECT_EQ(Reminders::Instance, platform);
    EXPECT_EQ(Reminders::Instance->cancels, cancels + 2);
}

TEST_F(Facades, OffersWaitForTheAgeGateAndTheFocus) {
    PlatformFactory::Current().terms.Use<Gate>();
    PlatformFactory::Current().offers.Use<Bubble>();
    Start();
    TermsService& terms = *TermsService::Instance;
    OffersService::Instance->SetEnabled(true);
    Gate::Instance->PendingDialog.Raise();
    terms.ShowPendingDialog();
    EXPECT_TRUE(terms.IsShowRequested());
    EXPECT_EQ(Gate::Instance->shown, 1);
    // The offers object does not exist yet: enabling the service is not enough to have it made
    // while the terms are still open.
    EXPECT_EQ(Bubble::Instance, nullptr);

    // The dialog is announced once more just before the criteria are met; meeting them must clear
    // both the pending and the requested state.
    Gate::Instance->PendingDialog.Raise();
    Gate::Instance->CriteriaMet.Raise();
    EXPECT_FALSE(terms.IsDialogPending() || terms.IsShowRequested());
    Step(2);
    EXPECT_TRUE(Bubble::Instance->visible);

    mainGame->SetActive(false);
    // Switching the offers off and on without the focus must not show them. The wish is kept and
    // takes effect when the game becomes active again.
    OffersService::Instance->SetEnabled(false);
    OffersService::Instance->SetEnabled(true);
    EXPECT_FALSE(Bubble::Instance->visible);
    mainGame->SetActive(true);
    EXPECT_TRUE(Bubble::Instance->visible);
}

TEST_F(Facades, WhatWasEarnedWhileSignedOutIsSentAtSignIn) {
    PlatformFactory::Current().leaderboards.Use<Boards>();
    Start();
    GameManager::Instance->SetTotalCounter(900'000'000);
    ServiceSync::ReportPlayerState();
    // Signed out, the report goes nowhere; the values stay with the game and are sent from there
    // at sign-in.
    EXPECT_TRUE(Boards::Instance->scores.empty());
    EXPECT_EQ(PlayerIdentityService::Instance->GetCurrent()->GetKind(), PlayerKind::Anonymous);

    EXPECT_TRUE(LeaderboardService::Instance->SignInAsync().IsCompleted());
    // The size is checked before the lookup below, because the map's index operator would add a
    // missing board.
    EXPECT_EQ(Boards::Instance->scores.size(), 4u);
    EXPECT_EQ(Boards::Instance->scores["brellivantor.board.score"], 900'000'000);
    EXPECT_GT(Boards::Instance->achievements, 0);
    // Equal counts mean that no completed achievement was left out or reported twice.
    EXPECT_EQ(Boards::Instance->achievements, ProfileRoot::Achievements().GetCompletedCount());
    EXPECT_EQ(PlayerIdentityService::Instance->GetCurrent()->GetDisplayName(), "me");
}

TEST_F(Facades, AnotherAlertsButtonDoesNotAnswerAQuestion) {
    Start();
    PlatformCommands::Instance->ShowAlert("Notice");
    const Task<bool> asking = PlatformCommands::Instance->AskAsync("Buy?");
    // This answer goes to the notice, so the question has to stay open until its own answer comes.
    AnswerAlert(0);
    Step();
    EXPECT_FALSE(asking.IsCompleted());
    AnswerAlert(1);
    Step();
    EXPECT_FALSE(asking.GetResult());
}

TEST_F(Facades, TheButtonsOfTheAlertShownLastArePressedOnce) {
    Start();
    int noticed = 0;
    const Subscription notice = PlatformCommands::Instance->AlertFirstButton().Subscribe([&] { ++noticed; });
    PlatformCommands::Instance->ShowAlert("Notice");
    const Task<bool> asking = PlatformCommands::Instance->AskAsync("Buy?");
    // Button presses go to the alert shown last, here the question. The second button answers it
    // with false; the first button comes too late, and must neither change that answer nor fall
    // through to the notice.
    PlatformCommands::Instance->OnAlertSecondButton();
    PlatformCommands::Instance->OnAlertFirstButton();
    Step();
    ASSERT_TRUE(asking.IsCompleted());
    EXPECT_FALSE(asking.GetResult());
    EXPECT_EQ(noticed, 0);
    AnswerAlert(0);
    EXPECT_EQ(noticed, 1);
}

TEST_F(Facades, EntitiesAreFoundByPrefixUntilTheyAreGone) {
    Start();
    NamedEntityRegistry& registry = *NamedEntityRegistry::Instance;
    for (const char* name : {"coin2", "coin1", "Coin3", "cone"})
        registry.Set(ServiceRegistry::Create(), name);
    // The match respects case, so Coin3 is left out, and the result is ordered by name although
    // coin2 was registered before coin1.
    EXPECT_EQ(registry.FindMatching("coin").ToVector(),
              (std::vector{registry.TryGet("coin1"), registry.TryGet("coin2")}));
    registry.TryGet("coin1")->Dispose();
    Step();
    EXPECT_EQ(registry.FindMatching("coin").ToVector().size(), 1u);
    // This pointer keeps the entity alive while the registry is disposed, so the same one can be
    // registered again. Initialize then empties the registry once more.
    const auto cone = registry.TryGet("cone");
    registry.Dispose();
    EXPECT_EQ(registry.TryGet("cone"), nullptr);
    registry.Set(cone, "cone");
    registry.Initialize();
    EXPECT_EQ(registry.TryGet("cone"), nullptr);
}

TEST_F(Facades, AMatchingSequenceSeesEntitiesRegisteredAfterItWasMade) {
    Start();
    NamedEntityRegistry& registry = *NamedEntityRegistry::Instance;
    // The sequence holds the question, not the answer: it looks into the registry anew each time
    // it is walked.
    const auto coins = registry.FindMatching("coin");
    EXPECT_TRUE(coins.ToVector().empty());
    const auto first = ServiceRegistry::Create();
    registry.Set(first, "coin1");
    EXPECT_EQ(coins.ToVector(), std::vector{first});

    // Names that come and go while a pass is under way do not upset it.
    const auto last = ServiceRegistry::Create();
    std::vector<std::shared_ptr<ServiceRegistry>> seen;
    for (const auto& coin : coins) {
        seen.push_back(coin);
        // The first pass removes the entity it is standing on and adds a later name, which the
        // same walk still reaches. The second pass repeats both calls, to no effect, and the walk
        // ends there.
        registry.Remove("coin1");
        registry.Set(last, "coin9");
    }
    EXPECT_EQ(seen, (std::vector{first, last}));
}

TEST(WebRequestHelper, MasksSecretsByFieldName) {
    // A value is masked up to the next ampersand or closing quote. A JSON text cut off inside the
    // value is masked to its end, and the bare word session in a sentence is left alone, as no
    // value follows it.
    const std::pair<const char*, const char*> cases[] = {
        {"http://a/me?access_token=abc&fields=id", "http://a/me?access_token=***&fields=id"},
        {"id=1&session=abc", "id=1&session=***"},
        {R"({"session" : "a b", "n":1})", R"({"session" : "***", "n":1})"},
        {R"({"session":"cut o)", R"({"session":"***)"},
        {"the session ended, session", "the session ended, session"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(WebRequestHelper::MaskSecrets(text), masked);
}

}  // namespace
}  // namespace game
