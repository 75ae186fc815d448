/*
 * Runs the social services against a login that answers at once and a table of server replies that
 * answers a frame later, so the number of updates stepped decides how far a sign-in has come. A
 * login has to pass sign-in and a check of the server's copy before the save is uploaded. Tests
 * change the replies to steer the services and read what was sent to see which requests were made.
 */
#include "game/services/social/social_profile.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "base/encoding.hpp"
#include "framework/graphics/image.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/terms/terms_service.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

// Completes a login inside OpenSession, with no later callback; a login with allowUi false leaves
// the session closed.
struct InstantLogin final : FacebookPlatform {
    bool HandleOpenUrl(const OpenUrlRequest&) override { return false; }
    std::string GetAccessToken() const override { return "SECRET-token"; }
    bool IsSessionOpening() const override { return false; }
    bool IsSessionOpen() const override { return open; }
    void CloseAndClearToken() override { CloseSession(); }
    void CloseSession() override { open = false; }
    void Reauthorize(const std::string&, const std::string&) override {}
    bool HasPermission(const std::string&) const override { return true; }
    bool OpenSession(bool allowUi, const std::string&, const std::string&) override {
        open = allowUi;
        SessionStateChanged.Raise();
        return open;
    }
    void Init(const std::string&) override { SessionStateChanged.Raise(); }

    bool open = false;
};

/// The servers are a table of replies by address; each answers a frame later.
class Social : public support::GameFixture {
protected:
    Social() {
        DebugFlags::Verbose = true;
        PlatformFactory::Current().facebook.Use<InstantLogin>();
        PlatformFactory::Current().sendWebRequest = [this](WebRequest request, CancellationToken) {
            return AnswerAsync(std::move(request));
        };
        Start();
        Wallet::Instance->AddPrimary(500);
    }
    // The access token and the session both contain SECRET, and verbose logging is on while a test
    // runs, so every test also fails if either reaches the log.
    ~Social() override {
        DebugFlags::Verbose = false;
        EXPECT_FALSE(Logged("SECRET"));
        EXPECT_FALSE(mainGame->IsHalted());
    }

    Task<WebResponse> AnswerAsync(WebRequest request) {
        const std::string path =
            request.address.substr(0, request.address.find('?')).substr(request.address.find('/', 8));
        sent[path].push_back(request.content ? UrlDecode(request.content->body) : request.address);
        co_await NextFrame();
        WebResponse response;
        // Looked up after the frame, so a reply changed in the meantime counts. A path not in the
        // table gets status 0 and an empty body.
        std::tie(response.status, response.body) = replies[path];
        co_return response;
    }
    // Meets the terms first, without which Login sends nothing. Fewer updates leave the sign-in
    // part of the way; with 0 no reply has come yet.
    void LogIn(int updates = 20) {
        TermsService::Instance->SetCriteriaMet(true);
        GameManager::Instance->RaiseChanged();
        FacebookService::Instance->Login(true, "");
        Step(updates);
    }
    static SocialProfile& Profile() { return *SocialProfile::Instance; }
    static int Coins() { return Wallet::Instance->GetPrimary(); }

    std::map<std::string, std::vector<std::string>> sent;
    // The user id is 2^53 + 1 and the stamp 2^53 + 3. A double holds neither and would turn the id
    // into 9007199254740992, so the tests notice a lossy conversion.
    std::map<std::string, std::pair<int, std::string>> replies = {
        {"/me", {200, R"({"id":"9007199254740993","name":"Ann","role":"tester"})"}},
        {"/signin", {200, R"({"session": "SECRET-session"})"}},
        {"/check", {200, R"({"status":"current"})"}},
        {"/upload", {200, R"({"stamp":9007199254740995,"tag":"a"})"}},
    };
};

TEST_F(Social, LoginWaitsForTheAgeGateThenSignsInAndUploads) {
    int ended = 0;
    const Subscription counting = FacebookService::Instance->LoginEnded.Subscribe([&] { ++ended; });
    FacebookService::Instance->Login(true, "");
    Step(5);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sent.empty());

    LogIn();
    EXPECT_EQ(Profile().GetState(), SocialState::Done);
    EXPECT_EQ(UserSaveSync::Instance->GetCurrentUserId(), 9007199254740993u);
    EXPECT_EQ(UserSaveSync::Instance->GetSyncStamp(), 9007199254740995);
    EXPECT_TRUE(Profile().GetLocalUser()->IsStaff());
    EXPECT_EQ(sent["/upload"].size(), 1u);

    Profile().SignOutAsync().Forget();
    Step(10);
    // Signing out uploads once more while the user is still known, then clears the id to 0.
    EXPECT_EQ(sent["/upload"].size(), 2u);
    EXPECT_FALSE(Profile().HasUser());
    EXPECT_EQ(UserSaveSync::Instance->GetCurrentUserId(), 0u);
}

TEST_F(Social, ASaveFromBeforeUsersStaysAnonymousWhileSomeoneIsSignedIn) {
    LogIn();
    ASSERT_EQ(UserSaveSync::Instance->GetCurrentUserId(), 9007199254740993u);
    JsonFileStore old;
    // With no "users" entry the save belongs to nobody, so reading it gives id 0 despite the
    // login.
    old.SetRoot(Json{{"wallet.coins", 40}});
    UserSaveSync::Instance->Read(old);
    EXPECT_EQ(UserSaveSync::Instance->GetCurrentUserId(), 0u);

    // A save with users follows the one signed in.
    JsonFileStore current;
    // An empty "users" object is enough; the stored id 0 then gives way to the signed-in user.
    current.SetRoot(Json{{"sync.user", 0}, {"users", Json::object()}});
    UserSaveSync::Instance->Read(current);
    EXPECT_EQ(UserSaveSync::Instance->GetCurrentUserId(), 9007199254740993u);
}

TEST_F(Social, SignInIsTriedThreeTimesAndBlocksNothingAfterwards) {
    const auto good = std::exchange(replies["/signin"], {500, ""});
    LogIn();
    EXPECT_EQ(sent["/signin"].size(), 3u);
    EXPECT_EQ(Profile().GetState(), SocialState::Failed);
    replies["/signin"] = good;
    // One Update in the Failed state starts the sign-in again, so three failures are not final.
    Profile().Update();
    Step(20);
    EXPECT_EQ(Profile().GetState(), SocialState::Done);
}

TEST_F(Social, ANewerSaveIsRestoredOnlyWhenAskedForAndSound) {
    LogIn();
    // Exported at 500 coins, before the wallet goes to 501: from here on 500 means the server's
    // copy is in force and 501 the local one.
    const Json save =
        Json::parse(UserSaveSync::Instance->ExportUserSave(UserSaveSync::Instance->GetCurrentUserId()));
    Wallet::Instance->AddPrimary(1);
    replies["/check"].second = R"({"status":"newer"})";
    // The download is set before Update starts the check that finds a newer copy. Button 0 takes
    // that copy; button 1 keeps the local one and uploads it.
    const auto answer = [this](int button, std::pair<int, std::string> download) {
        replies["/download"] = std::move(download);
        Profile().Update();
        Step(10);
        AnswerAlert(button);
        Step(10);
    };

    // No reply, a server error, a body that is not JSON, and two saves without usable contents:
    // each must fail before the wallet is touched.
    const std::pair<int, std::string> rubbish[] = {{0, ""},
                                                   {500, "{}"},
                                                   {200, "<html>"},
                                                   {200, R"({"stamp":1,"save":{}})"},
                                                   {200, R"({"stamp":1,"save":[]})"}};
    for (const auto& download : rubbish) {
        answer(0, download);
        EXPECT_EQ(Profile().GetState(), SocialState::Failed) << download.second;
        EXPECT_EQ(Coins(), 501);
    }
    EXPECT_EQ(sent["/upload"].size(), 1u) << "the newer copy must not be written over unasked";

    const std::pair good(200, Json{{"stamp", 77}, {"save", save}}.dump());
    answer(1, good);
    EXPECT_EQ(Coins(), 501);
    EXPECT_EQ(sent["/upload"].size(), 2u);
    answer(0, good);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(UserSaveSync::Instance->GetSyncStamp(), 77);
}

// Without an answer the server may hold a newer copy, so neither login nor sign-out may upload,
// yet the sign-out still goes through.
TEST_F(Social, NothingIsUploadedOverACopyThatCouldNotBeChecked) {
    replies["/check"] = {0, ""};
    LogIn();
    Profile().SignOutAsync().Forget();
    Step(10);
    EXPECT_FALSE(sent.contains("/upload"));
    EXPECT_FALSE(FacebookService::Instance->IsLoggedIn());
}

TEST_F(Social, ALogOutAtAnyMomentDropsTheRepliesUnderWay) {
    // Each pass logs out one update later, and so meets the sign-in at another step. The stamp is
    // read after the log-out, because a longer pass may already have finished an upload.
    for (int updates = 0; updates < 8; ++updates) {
        LogIn(updates);
        FacebookService::Instance->LogOut(false);
        const std::int64_t stamp = UserSaveSync::Instance->GetSyncStamp();
        Step(10);
        EXPECT_FALSE(Profile().HasUser()) << updates;
        EXPECT_EQ(Profile().GetState(), SocialState::Idle) << updates;
        EXPECT_EQ(UserSaveSync::Instance->GetSyncStamp(), stamp);
        EXPECT_EQ(Coins(), 500);
    }
}

TEST_F(Social, PicturesAreFetchedOnceWithoutATokenAndOnlyFromTheWeb) {
    LogIn();
    replies["/1/picture"] = {200, R"({"data":{"url":"http://pictures.localhost/one"}})"};
    replies["/one"] = {200, EncodePng(Image(3, 2))};
    replies["/2/picture"] = {200, R"({"data":{"url":"http://pictures.localhost/two","is_silhouette":true}})"};
    replies["/3/picture"] = {200, R"({"data":{"url":"file://localhost/three"}})"};
    std::vector<int> widths;
    // Declared after widths and so destroyed first, while the vector its callbacks write to still
    // exists.
    Lifetime requests;
    // User 1 is asked for twice, and both callbacks get the picture 3 wide from one fetch. User 2
    // has a silhouette and user 3 a file address, so neither is fetched or reported.
    for (const int id : {3, 2, 1, 1}) {
        requests += Profile().GetUser(id)->RequestPhotoAsync(
            [&](auto photo) { widths.push_back(photo->GetWidth()); }, {}, true);
    }
    Step(20);
    EXPECT_EQ(widths, (std::vector{3, 3}));
    EXPECT_EQ(sent["/one"], std::vector<std::string>{"http://pictures.localhost/one"});
    EXPECT_FALSE(sent.contains("/two") || sent.contains("/three"));
}

TEST_F(Social, AQueuedRequestLogsInOnceIfItMay) {
    LogIn();
    FacebookService::Instance->LogOut(false);
    replies["/me/scores"] = {200, R"({"success":true})"};
    std::vector<bool> outcomes;
    // The first request fails without being sent, as nobody is logged in. The second logs in, is
    // sent and succeeds, which makes one request in all.
    for (const bool retry : {false, true}) {
        SocialRequest request = SocialRequest::Score(12);
        request.SetRetryAfterLogin(retry);
        request.SetReplyHandler([&](const WebResponse& reply) { outcomes.push_back(reply.success); });
        FacebookService::Instance->Enqueue("score", std::move(request));
        Step(10);
    }
    EXPECT_EQ(outcomes, (std::vector{false, true}));
    EXPECT_EQ(sent["/me/scores"].size(), 1u);
}

TEST_F(Social, ARefusedMessageShowsTheServersReason) {
    LogIn();
    replies["/post"] = {400, "too long"};
    Profile().SetPendingMessage("Hello");
    const Task<> posting = Profile().PostMessageAsync();
    Step(5);
    EXPECT_EQ(alerts.at(0).message, "The message could not be posted: too long");
}

TEST_F(Social, TheAccountNoticesAreShownOnlyWhileSignedIn) {
    EXPECT_FALSE(UserSaveSync::ShowUploadedNotice());
    EXPECT_FALSE(UserSaveSync::ShowRestoredNotice());
    EXPECT_TRUE(alerts.empty());

    LogIn();
    // Drops whatever the login showed, so that the notices are at 0 and 1.
    alerts.clear();
    EXPECT_TRUE(UserSaveSync::ShowUploadedNotice());
    EXPECT_TRUE(UserSaveSync::ShowRestoredNotice());
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].message, "Your progress is saved to your account.");
    EXPECT_EQ(alerts[1].message, "Your progress was loaded from your account.");
}

}  // namespace
}  // namespace game
