/*
 * Runs the game's services on the real host, with local servers standing in for the network, so
 * that store, ads, social login, cloud save, leaderboards, reminders and sharing are tested from
 * end to end. The fixture owns the servers and the host; Relaunch replaces game and host but keeps
 * the servers, so accounts and saves on them outlive a crash. A test calls a service, answers the
 * host's dialogs by the text on their buttons, and steps the game until the reply is in. Server
 * faults and configuration entries provoke the failures. The last test needs none of this and
 * checks version texts directly.
 */
#include <nlohmann/json.hpp>
#include <thread>

#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "engine/content/content_format.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/files/bundle.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pacing/overlay_break.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/core/pacing/remote_text.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/ios/fuse_ios.hpp"
#include "game/services/ios/game_center_backend.hpp"
#include "game/services/ios/game_center_operations.hpp"
#include "game/services/ios/host_platform.hpp"
#include "game/services/ios/ios_commands.hpp"
#include "game/services/ios/local_notifications_ios.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/notifications/notification_service.hpp"
#include "game/services/platform/aux_platform_service.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/social/social_profile.hpp"
#include "game/services/social/social_request.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/terms/terms_platform.hpp"
#include "game/services/web/web_request_helper.hpp"
#include "host/host.hpp"
#include "host/net/http_client.hpp"
#include "host/services/store.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "localservices/local_services.hpp"
#include "support/game/accepted_terms.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

using localservices::Fault;

// The tests begin with an empty wallet, so after one purchase this is also the expected total.
constexpr int kCoinsInFirstPack = 100'000;

using support::AcceptedTerms;

/// The game's services on the real host and the real local servers.
class Online : public support::GameFixture {
protected:
    // The terms count as accepted and there is no offers platform, so no dialog of theirs gets in
    // the way of the taps. All of this is settled before Relaunch starts the game.
    Online()
        : servers_({Bundle::GetRoot(), DataFolder::Get() / "servers"}), hostPlatform_(UseHostPlatform()) {
        PlatformFactory::Current().terms.Use<AcceptedTerms>();
        PlatformFactory::Current().offers = {};
        Relaunch();
    }

    ~Online() override {
        // The flags and the configuration are global and would leak into the next test. The game
        // is killed before the host goes, because its services still use the host.
        DebugFlags::Verbose = false;
        Config::Current() = {};
        Kill();
        host_.reset();
        MainThread::Reset();
    }

    /// As after a crash: nothing is saved on the way out.
    void Relaunch() {
        // The old game must be gone before emplace, which destroys the old host first.
        Kill();
        host_.emplace(Vector2(1280, 720), engine::Translate);
        // The host names are mapped before Start, because the game already sends requests while it
        // starts.
        host_->GetHttp().MapLocalHosts(servers_.GetHostNames(), servers_.GetPort(),
                                       servers_.GetSecretHeader());
        Start();
        Step(4);
    }

    // The servers answer in real time, so each try sleeps a millisecond and then steps the game
    // once: 8000 tries give them at least eight seconds. The condition is evaluated many times,
    // and once more for the result, so it must bear being repeated.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 8000 && !condition(); ++tries, Step())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }

    /// Returns in the very update in which the button acts.
    void Tap(std::string_view text) {
        // A fatal assertion leaves only this function, not the test that called it. It also guards
        // the line below, which reads the button's position without another check.
        ASSERT_TRUE(WaitUntil([text] { return host::FindOnTopModal(text).has_value(); }))
            << text << '\n'
            << host::ReadTopModal();
        const Vector2 point = *host::FindOnTopModal(text);
        platform.GetInput().SendMouseButton(true, point);
        platform.GetInput().SendMouseButton(false, point);
    }

    // Only starts the login and presses one button; the rest goes on in later updates, so callers
    // follow it with WaitForSync.
    void LogIn(std::string_view button) {
        FacebookService::Instance->Login(true, "");
        Tap(button);
    }

    // A sync that ends in another state than the one asked for is not noticed early: the wait runs
    // its full length and then returns false.
    [[nodiscard]] bool WaitForSync(SocialState end = SocialState::Done) {
        return WaitUntil([end] { return SocialProfile::Instance->GetState() == end; });
    }

    localservices::LocalServices servers_;
    // Optional, so that Relaunch can put a new host in its place and the destructor can drop it
    // before the other members go.
    std::optional<host::Host> host_;
    Subscription hostPlatform_;
    AppDelegate delegate_;
};

TEST_F(Online, TheHostStoreSellsWhatTheCatalogueLists) {
    std::vector<std::string> keys;
    for (const auto& item : StoreCatalogBuilder::Build(true)) keys.push_back(item->GetKey());
    std::vector<host::Product> products;
    // The test asks the host store on its own account, next to the game's request below. The first
    // shows how many of the catalogue's keys the store knows, the second that the prices reach the
    // game.
    const Subscription asking =
        host_->GetStore().RequestProducts(keys, [&](auto known) { products = std::move(known); });
    StoreManager::Instance->RequestProducts();
    Step(2);

    EXPECT_EQ(products.size(), 23u);
    EXPECT_EQ(StoreManager::Instance->GetPriceText(ProductId::kBundle), "$6.99");
}

TEST_F(Online, APurchaseInterruptedByACrashIsDeliveredOnceAtTheNextStart) {
    StoreManager::Instance->PurchaseItem(ProductId::kFirstCoinPack);
    // Saving is off before the purchase goes through, so whatever the game does with it is lost in
    // the crash, and only the store still knows of it.
    SaveCoordinator::SavingDisabled = true;
    Tap("Buy");
    Step(3);
    // Saving has to work again before the relaunch, or the delivery could not be kept either.
    SaveCoordinator::SavingDisabled = false;

    // The first start delivers the pack. The second must still find 100,000 and not 200,000, which
    // shows that the purchase was settled with the store.
    for (int start = 0; start < 2; ++start) {
        Relaunch();
        EXPECT_EQ(Wallet::Instance->GetPrimary(), kCoinsInFirstPack) << start;
    }
}

TEST_F(Online, CancellingGrantsNothingAndARestoreBringsBackWhatALostSaveHeld) {
    std::vector<StoreError> errors;
    const Subscription failures =
        StoreManager::Instance->PurchaseFailed.Subscribe([&](StoreError error) { errors.push_back(error); });
    // One product is cancelled and the other bought, and both share one list of errors, so the
    // check after the loop also shows that the successful purchase raised none.
    for (const auto& [product, button] :
         {std::pair(ProductId::kCoinDoubler, "Cancel"), std::pair(ProductId::kNoAds, "Buy")}) {
        StoreManager::Instance->PurchaseItem(product);
        Tap(button);
        Step(3);
    }
    // One cancelled purchase is reported twice: first the reason, then that the purchase was
    // abandoned.
    EXPECT_EQ(errors, std::vector({StoreError::PaymentCancelled, StoreError::Abandoned}));

    PurchaseState& owned = GameManager::Instance->GetPurchaseState();
    // Stands for the lost save: the game forgets the purchase while the store remembers it. The
    // cancelled product must not come back with the restore, so unlock2 stays false.
    owned.unlock0 = false;
    StoreManager::Instance->RestorePurchases();
    Step(3);
    EXPECT_TRUE(owned.unlock0);
    EXPECT_FALSE(owned.unlock2);
}

TEST_F(Online, AStoreCodeThatTheGameDoesNotKnowFailsAsUnknownAndTheMenuTellsThePlayer) {
    std::vector<StoreError> errors;
    const Subscription failures =
        StoreManager::Instance->PurchaseFailed.Subscribe([&](StoreError error) { errors.push_back(error); });
    // Each code makes the store's payments fail with that number. Only 0 and 5 have a meaning of
    // their own here; 9, -1 and 6 end as Other.
    const struct {
        const char* code;
        StoreError error;
    } cases[] = {
        {"9", StoreError::Other},
        {"-1", StoreError::Other},
        {"6", StoreError::Other},
        {"0", StoreError::Unknown},
        {"5", StoreError::ProductNotAvailable},
    };
    for (const auto& c : cases) {
        Config::Current().Set("store.payments", c.code);
        // The list is emptied for each code, so the expected pair belongs to this purchase alone.
        errors.clear();
        StoreManager::Instance->PurchaseItem(ProductId::kCoinDoubler);
        Step(3);
        EXPECT_EQ(errors, std::vector({c.error, StoreError::Abandoned})) << c.code;
    }
    EXPECT_FALSE(GameManager::Instance->GetPurchaseState().unlock2);

    // A restore that fails says so once, and the store stops looking busy.
    struct Progress final : IPurchaseProgressObserver {
        void Begin() override { busy = true; }
        void End() override { busy = false; }
        bool busy = false;
    };
    const auto progress = std::make_shared<Progress>();
    StoreManager::Instance->SetProgressObserver(progress);
    Config::Current().Set("store.payments", "9");
    errors.clear();
    StoreManager::Instance->RestorePurchases();
    // The store is busy from the call itself, before any step; the end comes with the store's
    // answer.
    EXPECT_TRUE(progress->busy);
    Step(3);
    // Unlike a failed purchase, a failed restore is not followed by Abandoned.
    EXPECT_EQ(errors, std::vector({StoreError::Other}));
    EXPECT_FALSE(progress->busy);

    // What the start scene loads before it opens the menu.
    GameManager::Instance->LoadObjectTemplates();
    for (const char* atlas : {"shared", "hud", "controls", "menu", "album"})
        EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(atlas));
    EngineServices::SceneManager->RequestSwitch(mainGame->GetScenes().menu, true);
    // The switch of scene takes some updates, and the failure message belongs to the menu, so the
    // menu must be active before anything is bought.
    ASSERT_TRUE(WaitUntil([this] { return mainGame->GetScenes().menu->IsActive(); }));
    Tap("Cancel");  // the game service's sign-in, which the menu offers first
    Step(3);
    // An open dialog would take the place of the failure message looked for below.
    ASSERT_FALSE(host_->GetModals().IsModal()) << host::ReadTopModal();
    Config::Current().Set("store.payments", "9");
    StoreManager::Instance->PurchaseItem(ProductId::kCoinDoubler);
    EXPECT_TRUE(WaitUntil([] { return host::FindOnTopModal("OK").has_value(); }));
    EXPECT_NE(host::ReadTopModal().find("The purchase did not go through"), std::string::npos)
        << host::ReadTopModal();
}

TEST_F(Online, TheStoreListensToPurchaseVerdictsOnceTheAdSessionHasStartedUntilItIsDisposed) {
    // Looked up afresh each time, because a Relaunch makes a new client and leaves an older
    // pointer dangling. The cast gives null if another platform is in use.
    const auto getClient = [] { return dynamic_cast<FuseIOS*>(FuseService::Instance->GetPlatform()); };
    const auto buy = [this](int product) {
        StoreManager::Instance->PurchaseItem(product);
        Tap("Buy");
        Step(3);
    };

    // Without a session nobody listens; each batch of transactions tries again.
    Config::Current().Set("ads.api_key", "");
    // The configuration is changed first, as the session is started during the launch.
    Relaunch();
    ASSERT_TRUE(getClient());
    ASSERT_FALSE(FuseService::Instance->IsSessionStarted());
    buy(ProductId::kNoAds);
    EXPECT_EQ(getClient()->PurchaseVerified.GetHandlerCount(), 0u);

    Config::Current() = {};
    Relaunch();
    FuseIOS* client = getClient();
    ASSERT_TRUE(client && FuseService::Instance->IsSessionStarted());
    std::vector<std::tuple<bool, std::string, std::string>> verdicts;
    const Subscription listening = client->PurchaseVerified.Subscribe(
        [&](bool verified, const std::string& id, const std::string& original) {
            verdicts.emplace_back(verified, id, original);
        });
    // The one handler is the test's own: a started session alone does not make the store listen.
    EXPECT_EQ(client->PurchaseVerified.GetHandlerCount(), 1u);
    for (int batch = 0; batch < 2; ++batch) {
        StoreManager::Instance->RestorePurchases();
        Step(3);
        // The first batch adds the store as second handler. The second batch tries again and must
        // not add a third, or each verdict would be handled twice.
        EXPECT_EQ(client->PurchaseVerified.GetHandlerCount(), 2u) << batch;
    }

    // A purchase goes to the ad client, whose verdict reaches the store, with the transaction's ids.
    buy(ProductId::kFirstCoinPack);
    ASSERT_EQ(verdicts.size(), 1u);
    const auto& [verified, id, original] = verdicts[0];
    EXPECT_TRUE(verified);
    // A first purchase is its own original, so both ids are the same and neither is empty.
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(original, id);

    StoreManager::Instance->Dispose();
    // Disposing removes the store's handler and leaves the test's.
    EXPECT_EQ(client->PurchaseVerified.GetHandlerCount(), 1u);
}

TEST_F(Online, ATextComesFromTheContentServerByItsKeyAndStaysWithItsItem) {
    // The lambda returns a value, so it cannot use a fatal assertion. A download that never ends
    // is reported by the expectation and then looks like a failed one.
    const auto download = [this](const std::shared_ptr<RemoteText>& item) {
        const Task<std::optional<std::string>> downloading = RemoteText::DownloadAsync(item);
        EXPECT_TRUE(WaitUntil([&] { return downloading.IsCompleted(); })) << item->key;
        return downloading.IsCompleted() ? downloading.GetResult() : std::nullopt;
    };
    const auto news = std::make_shared<RemoteText>(RemoteText{.key = "news"});
    const std::optional<std::string> text = download(news);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Take your time"), std::string::npos) << *text;
    EXPECT_EQ(news->text, *text);

    // A text that the server lacks, or a server in trouble, leaves the item as it was.
    const auto missing = std::make_shared<RemoteText>(RemoteText{.key = "missing", .text = "before"});
    // A failed download gives nothing back and leaves the item's text alone, whether it was set by
    // hand, as here, or downloaded earlier, as below.
    EXPECT_EQ(download(missing), std::nullopt);
    EXPECT_EQ(missing->text, "before");
    servers_.SetFault(Fault::Fail, "content.localhost");
    EXPECT_EQ(download(news), std::nullopt);
    EXPECT_EQ(news->text, *text);
}

TEST_F(Online, TheBannerAsksWhetherThereIsAPictureBeforeItFetchesOne) {
    // The banner needs a host to tell about pausing, resuming and notices; this test is about
    // requests only. It is declared before the banners and so outlives them.
    struct NoHost final : IAdHost {
        void OnPause() override {}
        void OnResume() override {}
        void RaiseNotice() override {}
    } host;
    // The test address, which nothing else of the game is asking.
    OverlayBreak::UseTestServer = true;
    // Sets the static flag back when the test ends, also when an assertion leaves it early.
    const Subscription useLiveServer = Subscription::OnReset([] { OverlayBreak::UseTestServer = false; });
    servers_.RecordRequests();
    const auto paths = [this] {
        std::vector<std::string> asked;
        for (const auto& request : servers_.GetRequests("ads.localhost", "/test-banner/"))
            asked.push_back(request.path);
        return asked;
    };

    OverlayBreak banner(host);
    EXPECT_EQ(banner.Request(""), OverlayBreak::State::Loading);
    ASSERT_TRUE(WaitUntil([&] { return banner.IsReady(); }));
    EXPECT_TRUE(banner.IsAvailable());
    // One request makes two calls, in this order: the question first, then the picture.
    EXPECT_EQ(paths(), std::vector<std::string>({"/test-banner/available", "/test-banner/image"}));

    // No answer that says yes: no picture is fetched.
    OverlayBreak another(host);
    // Only the question is spoilt. The picture could still be had, so its absence shows that the
    // banner did not ask for it.
    servers_.SetFault(Fault::Rubbish, "ads.localhost", "/test-banner/available");
    another.Request("");
    ASSERT_TRUE(WaitUntil([&] { return paths().size() == 3; }));
    // A few more updates give a wrongly sent picture request the chance to turn up in the record.
    Step(3);
    EXPECT_FALSE(another.IsAvailable());
    // After an answer it could not use, the banner goes back to a state in which a new request
    // starts another question: the fourth path.
    EXPECT_EQ(another.Request(""), OverlayBreak::State::Loading) << "it may ask again";
    ASSERT_TRUE(WaitUntil([&] { return paths().size() == 4; }));
    Step(3);
    EXPECT_EQ(paths().back(), "/test-banner/available");
    // Four calls in all, and the only picture is the one of the first banner.
    EXPECT_EQ(std::ranges::count(paths(), "/test-banner/image"), 1);
}

TEST_F(Online, ASaveGoesToTheServerAndComesBackWithoutATokenInTheLog) {
    // Verbose logging is switched on before the login, so that the whole run below ends up in the
    // log that is searched at the end.
    DebugFlags::Verbose = true;
    Wallet::Instance->AddPrimary(1234);
    LogIn("Create");
    ASSERT_TRUE(WaitForSync());
    const std::string token = FacebookService::Instance->GetAccessToken();
    // The photo request is one more call made while logged in, so its log lines are searched for
    // the token as well.
    bool hasPicture = false;
    const Task<> picture = SocialProfile::Instance->GetLocalUser()->RequestPhotoAsync(
        [&](const auto&) { hasPicture = true; }, {}, false);
    EXPECT_TRUE(WaitUntil([&] { return hasPicture; }));

    // An older state of this computer, which the server's copy is newer than.
    Wallet::Instance->SpendPrimary(1234);
    UserSaveSync::Instance->SetSyncInfo(1, "");
    Relaunch();
    Tap("Yes");

    EXPECT_TRUE(WaitUntil([] { return Wallet::Instance->GetPrimary() == 1234; }));
    // Checked last, so that it covers the login, the upload, the photo and the download.
    EXPECT_FALSE(Logged(token));
}

TEST_F(Online, TheTokenAndTheSignInValueAreHiddenWhereverTheyStandInALoggedText) {
    LogIn("Create");
    ASSERT_TRUE(WaitForSync());
    const std::string token = FacebookService::Instance->GetAccessToken();
    const std::string session = SocialProfile::Instance->GetSignInValue();
    // An empty value would be found in any text and make the checks below worthless.
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(session.empty());
    // No field name marks most of these, so the values themselves must be recognized: in a path,
    // in a JSON list, after Bearer, and in URL-encoded form. The text around them has to stay,
    // such as the %2F after the encoded token.
    const std::pair<std::string, std::string> cases[] = {
        {"http://social.localhost/" + token + "/feed", "http://social.localhost/***/feed"},
        {R"({"data":[")" + session + R"("],"next":")" + UrlEncode(token) + R"(%2F"})",
         R"({"data":["***"],"next":"***%2F"})"},
        {"Bearer " + session, "Bearer ***"},
        {"access_token=" + token + "&x=1", "access_token=***&x=1"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(WebRequestHelper::MaskSecrets(text), masked) << masked;

    DebugFlags::Verbose = true;
    // The address need not exist: what counts is how the request is logged, with the token in the
    // path and the sign-in value in the body.
    const Task<WebResponse> sending = WebRequestHelper::SendAsync(
        FacebookService::CreateClient(), WebMethod::Post, "http://social.localhost/nowhere/" + token,
        WebContent::Form({{"note", "signed in as " + session}}));
    ASSERT_TRUE(WaitUntil([&] { return sending.IsCompleted(); }));
    // Shows that the request was logged at all; without it the two checks below would also pass on
    // an empty log.
    EXPECT_TRUE(Logged("social.localhost/nowhere/***"));
    EXPECT_FALSE(Logged(token));
    EXPECT_FALSE(Logged(session));
}

TEST_F(Online, AMisbehavingProfileServiceNeverTouchesTheLocalSave) {
    Wallet::Instance->AddPrimary(1234);
    LogIn("Create");
    ASSERT_TRUE(WaitForSync());

    for (const Fault fault : {Fault::Fail, Fault::CloseEarly, Fault::Rubbish}) {
        // The sync information is made old again before each relaunch, so that the game offers the
        // download each time. The login itself outlives the relaunch.
        UserSaveSync::Instance->SetSyncInfo(1, "");
        servers_.SetFault(fault, "profile.localhost", "/download");
        Relaunch();
        Tap("Yes");
        // Each fault has to end in Failed, not in Done with a damaged or empty save, and the
        // wallet keeps what it had.
        EXPECT_TRUE(WaitForSync(SocialState::Failed));
        EXPECT_EQ(Wallet::Instance->GetPrimary(), 1234);
    }
}

TEST_F(Online, EveryKindOfPostReachesTheSocialNetwork) {
    LogIn("Create");
    ASSERT_TRUE(WaitForSync());
    servers_.RecordRequests();
    const std::pair<const char*, SocialRequest> posts[] = {
        {"/me/scores", SocialRequest::Score(4200)},
        {"/me/achievements", SocialRequest::Achievement("first_park")},
        {"/me/feed", SocialRequest::Feed("I parked it", AuxPlatformService::GetFixedText())},
        {"/me/apprequests", SocialRequest::Invite("1002", "Race me")},
        {"/me/batch", SocialRequest::Batch({"first_park", "night_driver"})},
    };
    std::map<std::string, int> statuses;
    // The pair is copied on purpose: the handler is set on the copy, which is then moved into the
    // queue, while the array stays whole for the loop below.
    for (auto [path, request] : posts) {
        request.SetReplyHandler(
            [&statuses, path](const WebResponse& reply) { statuses[path] = reply.status; });
        FacebookService::Instance->Enqueue(path, std::move(request));
    }
    // The map gets one entry for each path that was answered, so five entries mean that every post
    // had its reply, whatever its status.
    ASSERT_TRUE(WaitUntil([&] { return statuses.size() == std::size(posts); }));

    for (const auto& [path, request] : posts) {
        EXPECT_EQ(statuses[path], 200) << path;
        // One request for each path: nothing was sent again or left out.
        EXPECT_EQ(servers_.GetRequests("social.localhost", path).size(), 1u) << path;
    }
    EXPECT_EQ(servers_.GetRequests("social.localhost", "/me/scores").at(0).fields.at("score"), "4200");
}

TEST_F(Online, APendingReadIsAGetWithTheTokenAndRunsOnceLoggedIn) {
    // The replies of the whole test gather here, so the counts to expect are 1 after the first
    // run, 2 after the second, and still 2 after the third.
    std::vector<WebResponse> replies;
    SocialRequest read = SocialRequest::Read("/me", {{"fields", "id,name"}});
    read.SetReplyHandler([&](const WebResponse& reply) { replies.push_back(reply); });
    Task<> running = read.ExecutePendingAsync();
    ASSERT_TRUE(WaitUntil([&] { return running.IsCompleted(); }));
    ASSERT_EQ(replies.size(), 1u) << "nobody is logged in: it fails to its owner";
    // Status 0 marks a reply that came from no server. The request is used up all the same and
    // goes back to Idle.
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(read.GetState(), SocialRequest::State::Idle);

    LogIn("Create");
    ASSERT_TRUE(WaitForSync());
    servers_.RecordRequests();
    // The failed run has consumed the first request, so a new one is made, with its own handler.
    read = SocialRequest::Read("/me", {{"fields", "id,name"}});
    read.SetReplyHandler([&](const WebResponse& reply) { replies.push_back(reply); });
    running = read.ExecutePendingAsync();
    ASSERT_TRUE(WaitUntil([&] { return running.IsCompleted(); }));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].status, 200);
    EXPECT_EQ(read.GetState(), SocialRequest::State::Idle);
    const auto sent = servers_.GetRequests("social.localhost", "/me");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // The test never passed a token: it is added as the request runs, next to the fields that the
    // caller gave.
    EXPECT_EQ(sent[0].GetField("access_token"), FacebookService::Instance->GetAccessToken());
    EXPECT_EQ(sent[0].GetField("fields"), "id,name");

    running = read.ExecutePendingAsync();
    ASSERT_TRUE(WaitUntil([&] { return running.IsCompleted(); }));
    EXPECT_EQ(replies.size(), 2u) << "nothing is pending any more";
    EXPECT_EQ(servers_.GetRequests("social.localhost", "/me").size(), 1u);
}

TEST_F(Online, FriendsComeWithTheirNamesAndPictures) {
    // Puts a second account on the server without going through the game, so that the player who
    // logs in later has somebody to find.
    const Task<WebResponse> creating =
        WebRequestHelper::SendAsync(FacebookService::CreateClient(), WebMethod::Post,
                                    "http://social.localhost/accounts", WebContent::Form({{"name", "Bea"}}));
    ASSERT_TRUE(WaitUntil([&] { return creating.IsCompleted(); }));
    const std::optional<Json> account = WebRequestHelper::ReadObject(creating.GetResult());
    ASSERT_TRUE(account);
    // The server sends the id as text, whereas the game keeps it as a 64-bit number.
    const std::int64_t beaId = std::stoll(account->at("id").get<std::string>());
    // A new account takes two dialogs: the choice first, then the form that creates it.
    LogIn("New account");
    Tap("Create");
    ASSERT_TRUE(WaitForSync());

    const Task<std::vector<SocialUserPtr>> listing = SocialProfile::Instance->GetListAsync();
    ASSERT_TRUE(WaitUntil([&] { return listing.IsCompleted(); }));
    const std::vector<SocialUserPtr> friends = listing.GetResult();
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]->GetId(), beaId);
    EXPECT_EQ(friends[0]->GetDisplayName(), "Bea");

    // A record known only by its id asks the network for the name; its picture comes from the network too.
    const auto unnamed = std::make_shared<SocialUser>(beaId, "", false);
    // Both requests are started before either is waited for, so they have to get along side by
    // side.
    const Task<std::string> naming = unnamed->GetDisplayNameAsync();
    std::shared_ptr<Texture2D> picture;
    const Task<> picturing =
        unnamed->RequestPhotoAsync([&](const auto& photo) { picture = photo; }, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return naming.IsCompleted() && picturing.IsCompleted(); }));
    EXPECT_EQ(naming.GetResult(), "Bea");
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->GetWidth(), 0);
}

TEST_F(Online, ASharePreparedTwiceOpensOneSheetWithTheLink) {
    // Holds the tasks, so that both shares are still there while the test works through the sheet.
    std::vector<Task<>> shares;
    // Both calls are made before anything is drawn, so they wait for the same screenshot.
    for (int share = 0; share < 2; ++share)
        shares.push_back(
            AuxPlatformService::Instance->ShareAsync("I parked level 12!", "http://example.org", true));
    mainGame->StepDraw();  // the screenshot
    ASSERT_TRUE(WaitUntil([] { return host::FindOnTopModal("Save picture").has_value(); }));
    EXPECT_NE(host::ReadTopModal().find("I parked level 12! http://example.org"), std::string::npos);
    Tap("Copy text");
    Tap("OK");
    Step(3);
    // Had the second share opened a sheet of its own, it would still be standing here.
    EXPECT_FALSE(host_->GetModals().IsModal()) << host::ReadTopModal();

    shares.push_back(AuxPlatformService::Instance->ShareAsync("Only words", "", false));
    ASSERT_TRUE(WaitUntil([] { return host::FindOnTopModal("Copy text").has_value(); }));
    // The line break right after the words shows that no link was added; without a picture there
    // is no button to save one either.
    EXPECT_NE(host::ReadTopModal().find("Only words\n"), std::string::npos) << host::ReadTopModal();
    EXPECT_FALSE(host::FindOnTopModal("Save picture").has_value());
}

TEST_F(Online, WhatWasEarnedWhileSignedOutReachesTheGameServiceAtSignIn) {
    GameManager::Instance->SetTotalCounter(30'000);
    // The score was reached before anybody signed in, so it has to be sent as part of the sign-in.
    const Task<> signIn = LeaderboardService::Instance->SignInAsync();
    Tap("Sign in");
    ASSERT_TRUE(WaitUntil([&] { return signIn.IsCompleted(); }));

    host::GameService& service = host_->GetGameService();
    // Read from the host's game service rather than from the game, so the value must really have
    // arrived there.
    EXPECT_EQ(service.GetScore(LeaderboardService::FindLeaderboardId(Leaderboard::TotalScore).value(),
                               service.GetLocalPlayer()),
              30'000);
    LeaderboardService::Instance->ShowAchievements();
    Step(2);
    // The same score has earned achievements too; the list counts 2 of 34 as completed.
    EXPECT_NE(host::ReadTopModal().find("2 / 34"), std::string::npos) << host::ReadTopModal();
}

TEST_F(Online, TheGameServicesFriendsComeInOneLoadWithTheirScores) {
    // Signing in through the game first means that the separate backend below finds a signed-in
    // player without another dialog.
    const Task<> signIn = LeaderboardService::Instance->SignInAsync();
    Tap("Sign in");
    ASSERT_TRUE(WaitUntil([&] { return signIn.IsCompleted(); }));

    GameCenterBackend backend;
    backend.StartAuthentication();
    ASSERT_TRUE(WaitUntil([&] { return backend.IsAuthenticated(); }));
    EXPECT_EQ(backend.GetPlayerAlias(), host_->GetGameService().GetLocalPlayer().alias);
    std::vector<LeaderboardPlatform::PlayerList> loads;
    Lifetime lifetime;
    lifetime += backend.FriendPlayersLoaded.Subscribe([&](const auto& friends) { loads.push_back(friends); });
    // The second call comes while the first is still loading. Both tasks complete, but the event
    // is raised once.
    const Task<> first = backend.LoadFriendPlayers();
    const Task<> second = backend.LoadFriendPlayers();
    ASSERT_TRUE(WaitUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));

    ASSERT_EQ(loads.size(), 1u) << "a call during a load shares it";
    ASSERT_FALSE(loads[0].empty());
    for (const GameServicePlayerPtr& friendRecord : loads[0]) {
        EXPECT_FALSE(friendRecord->IsLocal());
        EXPECT_FALSE(friendRecord->GetDisplayName().empty());
        EXPECT_GT(friendRecord->scores[0], 0) << "the rank board";
        EXPECT_EQ(friendRecord->scores[2], 0) << "the spare board has no name on the service";
    }
    // Sharing ends with the load: a call after it starts a new one and raises the event again.
    const Task<> again = backend.LoadFriendPlayers();
    ASSERT_TRUE(WaitUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(loads.size(), 2u) << "a finished load is not handed out again";

    std::optional<std::vector<std::string>> ids;
    lifetime += backend.FriendIdsLoaded.Subscribe([&](const auto& found) { ids = found; });
    backend.LoadFriends();
    ASSERT_TRUE(WaitUntil([&] { return ids.has_value(); }));
    EXPECT_EQ(ids->size(), loads[0].size()) << "the same friends, by identifier";

    // Without a player the load still completes and still raises its event, so a listener is not
    // left waiting.
    GameCenterBackend signedOut;  // it never asked the service who plays
    const LeaderboardPlatform::PlayerList* nobody = nullptr;
    lifetime += signedOut.FriendPlayersLoaded.Subscribe([&](const auto& friends) {
        loads.push_back(friends);
        // Keeps the address, not a copy, to show that the list handed out is the shared one. That
        // list outlives the call, so the pointer can still be compared afterwards.
        nobody = &friends;
    });
    const Task<> none = signedOut.LoadFriendPlayers();
    ASSERT_TRUE(WaitUntil([&] { return none.IsCompleted(); }));
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_TRUE(loads[2].empty());
    EXPECT_EQ(nobody, &LeaderboardPlatform::NoPlayers()) << "the one shared empty list";
    EXPECT_EQ(signedOut.GetPlayerAlias(), "");
}

TEST_F(Online, TheSignInViewKeptSinceStartUpIsTheOnePresented) {
    // The view came at start-up, in the language of that moment, and waited for the player to ask.
    constexpr int kJapanese = 12;
    engine::EngineServices::LocalizationManager->LoadStrings(engine::format::strings::kPath, kJapanese);
    const Task<> signIn = LeaderboardService::Instance->SignInAsync();
    // The button is found by its earlier text. A view built only now would carry the other
    // language's words, and the tap would wait in vain.
    Tap("Sign in");
    ASSERT_TRUE(WaitUntil([&] { return signIn.IsCompleted(); }));
    EXPECT_TRUE(host_->GetGameService().IsAuthenticated());
    // Puts the base language back, since the loaded strings are shared by the whole game.
    engine::EngineServices::LocalizationManager->LoadStrings(engine::format::strings::kPath,
                                                             engine::LocalizationManager::kBaseLanguage);
}

TEST_F(Online, OneExclusivePhotoIsHeldAtATimeUntilItsHolderLetsItGo) {
    GameCenterOperations& photos = *GameCenterOperations::Instance;
    // Notes the width of each photo that arrives, so the length of a list tells how many
    // deliveries its player had. The lists are captured by reference and must outlive the
    // requests.
    const auto request = [&](const GameServicePlayerPtr& player, bool exclusive, std::vector<int>& widths) {
        return player->RequestPhotoAsync(
            [&widths](const auto& photo) { widths.push_back(photo->GetWidth()); }, {}, exclusive);
    };
    const GameServicePlayerPtr first = LeaderboardService::Instance->GetPlayer("computer-0");
    const GameServicePlayerPtr second = LeaderboardService::Instance->GetPlayer("computer-1");
    std::vector<int> firstPhotos, secondPhotos, sharedPhotos;
    const Task<> holding = request(first, true, firstPhotos);
    ASSERT_TRUE(WaitUntil([&] { return holding.IsCompleted(); }));
    EXPECT_EQ(firstPhotos, std::vector({64}));
    EXPECT_EQ(photos.GetExclusiveCount(), 1) << "the slot stays with the photo that was delivered";

    // Both drivers of a race ask to hold their photo: the second gets none, and no cached one either.
    const Task<> refused = request(second, true, secondPhotos);
    ASSERT_TRUE(WaitUntil([&] { return refused.IsCompleted(); }));
    // The refused request completes without calling its handler; it does not queue up for the
    // slot.
    EXPECT_TRUE(secondPhotos.empty());
    const Task<> again = request(first, true, firstPhotos);
    ASSERT_TRUE(WaitUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(firstPhotos, std::vector({64, 64})) << "the holder answers with the photo it holds";
    // The same player who was refused gets the photo at once when he does not ask to hold it.
    const Task<> shared = request(second, false, sharedPhotos);
    ASSERT_TRUE(WaitUntil([&] { return shared.IsCompleted(); }));
    EXPECT_EQ(sharedPhotos, std::vector({64})) << "a photo that is not held comes all the same";

    // Only the release frees the slot. After it the player who was refused before can take it, and
    // has to release it in turn.
    first->Release();
    EXPECT_EQ(photos.GetExclusiveCount(), 0);
    const Task<> afterRelease = request(second, true, secondPhotos);
    ASSERT_TRUE(WaitUntil([&] { return afterRelease.IsCompleted(); }));
    EXPECT_EQ(secondPhotos, std::vector({64}));
    second->Release();

    // A request that ends without a photo, or is cancelled, gives the slot back at once.
    std::vector<int> none;
    // No photo exists for this player, so the slot must come back without a release.
    const Task<> nobody = request(LeaderboardService::Instance->GetPlayer("nobody"), true, none);
    ASSERT_TRUE(WaitUntil([&] { return nobody.IsCompleted(); }));
    EXPECT_TRUE(none.empty());
    CancellationSource leave;
    const Task<> cancelled =
        first->RequestPhotoAsync([&](const auto&) { none.push_back(0); }, leave.GetToken(), true);
    // Cancelled right after the request, before a photo could arrive: the handler stays silent and
    // the slot is free again.
    leave.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return cancelled.IsCompleted(); }));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(photos.GetExclusiveCount(), 0);
    // The longer side becomes 64, a scale of 64 / 2000 = 0.032. The other would be 3 * 0.032 =
    // 0.096 and vanish, so it is held at one pixel.
    EXPECT_EQ(GameCenterOperations::GetScaledSize({2000, 3}), Point(64, 1));
}

TEST_F(Online, RemindersAreScheduledAfterPermissionAndCancelledWithTheSwitch) {
    NotificationService::Instance->RequestAuthorization();
    Step(2);
    // Coming back to the window is not an answer.
    mainGame->SetActive(false);
    mainGame->SetActive(true);
    // The prompt must still be open after the loss of focus; this tap is its first real answer.
    Tap("Allow");
    Step(5);
    EXPECT_FALSE(host_->GetModals().IsModal());
    EXPECT_EQ(host_->GetNotifications().GetScheduled().size(), 3u);

    // Turning the switch off withdraws what the host already holds, although the permission stays.
    NotificationService::Instance->SetEnabled(false);
    Step(5);
    EXPECT_TRUE(host_->GetNotifications().GetScheduled().empty());
}

TEST_F(Online, ARewardedVideoPausesTheGamePaysOnceAndReturns) {
    PacingService& pacing = *PacingService::Instance;
    std::string events;
    Lifetime lifetime;
    lifetime += pacing.Paused.Subscribe([&] { events += "paused "; });
    lifetime += pacing.Notice.Subscribe([&] { events += "paid "; });
    lifetime += pacing.Resumed.Subscribe([&] { events += "resumed"; });
    pacing.RefreshAds();

    ASSERT_TRUE(pacing.ShowFixedZone());
    // 600 updates let the video run long enough to be paid for before it is closed.
    Step(10 * 60);
    Tap("Close");
    Step(3);

    // The payment comes once and before the game resumes.
    EXPECT_EQ(events, "paused paid resumed");
}

// The kind follows the order of the version texts, not of their numbers.
TEST_F(Online, AnAlertAskedForFromAnotherThreadIsBuiltOnTheMainThread) {
    // The join makes sure that the call has returned, so the missing alert below is not a matter
    // of timing: the building waits for the next update.
    std::thread([] { PlatformCommands::Instance->ShowAlert("Far away"); }).join();
    EXPECT_EQ(host::ReadTopModal().find("Far away"), std::string::npos);
    Step();
    EXPECT_NE(host::ReadTopModal().find("Far away"), std::string::npos) << host::ReadTopModal();
    Tap("OK");
}

TEST(IOSCommands, TheDeviceKindCountsTheMilestonesTheSystemHasPassed) {
    // The texts are compared letter by letter, so 10.1 stands before 4 and gives 0, and so does
    // the empty text, which sorts before everything. 4.19 is still below 5 and gives 1, while 6.1
    // and 7.0 have passed all milestones and give 3.
    const std::pair<const char*, int> cases[] = {
        {"", 0},     {"3.16.0", 0}, {"10.1", 0},           {"4", 1},   {"4.19.0-26-amd64", 1},
        {"5.10", 2}, {"6", 3},      {"6.1.0-18-amd64", 3}, {"7.0", 3},
    };
    for (const auto& [version, kind] : cases)
        EXPECT_EQ(IOSCommands::ClassifyVersion(version), kind) << version;
}

}  // namespace
}  // namespace game
