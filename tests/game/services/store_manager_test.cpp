/*
 * Follows purchases with money and with coins from request to grant, save and finish. A paid
 * transaction is granted once, noted in the save and finished with the store only after a save has
 * succeeded; its id is forgotten once the store has closed it. Tests that must control this order
 * install a store that delivers nothing until they raise its events, while the others use the
 * default one, which completes a purchase within a few updates.
 */
#include "game/services/store/store_manager.hpp"

#include <map>
#include <set>

#include "game/core/game_manager.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

/// A store whose answers the test gives.
struct ScriptedStore final : StorePlatform {
    void Restore() override {}
    bool IsAvailable() const override { return true; }
    // Only notes the key: nothing is delivered until the test raises an event.
    void Purchase(const std::string& key) override { requested = key; }
    bool CanMakePayments() const override { return true; }
    void RequestProducts(const std::vector<std::string>&,
                         const std::vector<const StoreCatalogItem*>&) override {}
    // Every call is noted in finished, even one that fails; only a success goes into closed, which
    // IsOpen reads. An unknown id counts as open.
    bool Finish(const std::string& id) override {
        finished.push_back(id);
        if (finishes) closed.insert(id);
        return finishes;
    }
    bool IsOpen(const std::string& id) override { return !closed.contains(id); }

    std::string requested;
    std::vector<std::string> finished;
    /// Finished in this run or an earlier one: never reported again.
    std::set<std::string> closed;
    bool finishes = true;
};

class Store : public support::GameFixture {
protected:
    // The flag is static and would otherwise stay set for the tests that follow.
    ~Store() override { SaveCoordinator::SavingDisabled = false; }

    // Must come before Make or Start, which bring up the store through this factory. Each new
    // store starts with empty lists, and the raw pointer follows the newest without owning it.
    void UseScriptedStore() {
        PlatformFactory::Current().store.Set([this] {
            auto made = std::make_unique<ScriptedStore>();
            store = made.get();
            return made;
        });
    }
    void Listen() {
        lifetime += Shop().Purchased.Subscribe([this](int id) { bought.push_back(id); });
        lifetime += Shop().PurchaseFailed.Subscribe([this](StoreError error) { failures.push_back(error); });
        lifetime += SaveCoordinator::Instance->Saved.Subscribe([this] { ++saves; });
    }
    static StoreManager& Shop() { return *StoreManager::Instance; }
    static int Coins() { return Wallet::Instance->GetPrimary(); }

    ScriptedStore* store = nullptr;
    std::vector<int> bought;
    std::vector<StoreError> failures;
    int saves = 0;
    Lifetime lifetime;
};

TEST_F(Store, APurchaseIsGrantedOnceHoweverOftenItIsDelivered) {
    UseScriptedStore();
    Make();
    store->Purchased.Raise("brellivantor.6", "t1");
    store->Purchased.Raise("brellivantor.6", "t1");
    // Both deliveries wait for the save to be loaded, because only the save can tell whether t1
    // was already granted.
    EXPECT_TRUE(store->finished.empty());
    GameManager::Instance->Load();
    EXPECT_EQ(Coins(), 100'000);
    EXPECT_EQ(store->finished, std::vector<std::string>{"t1"});

    Make();  // killed after the save, before the store had finished it
    // The loaded save holds t1, so this delivery adds no coins and only finishes it in the new
    // store.
    store->Purchased.Raise("brellivantor.6", "t1");
    GameManager::Instance->Load();
    EXPECT_EQ(Coins(), 100'000);
    EXPECT_EQ(store->finished, std::vector<std::string>{"t1"});
    Restart();
    EXPECT_TRUE(GameManager::Instance->GetPurchaseState().grantedTransactions.empty());
}

TEST_F(Store, OnlyTransactionsThatTheStoreMayDeliverAgainAreRemembered) {
    UseScriptedStore();
    const auto granted = [] { return GameManager::Instance->GetPurchaseState().grantedTransactions; };
    std::set<std::string> closed;
    for (const std::string id : {"t1", "t2", "t3", "t4"}) {
        Make();  // the run before was killed after the store had finished its purchase, before the next save
        // Set before Load, which drops the saved ids that the store reports closed. In the second
        // pass the save still holds t1, closed holds it too, and so granted comes out empty.
        store->closed = closed;
        store->finishes = id != "t4";
        GameManager::Instance->Load();
        EXPECT_TRUE(granted().empty()) << id;
        store->Purchased.Raise("brellivantor.6", id);
        closed = store->closed;
    }
    EXPECT_EQ(granted(), std::set<std::string>{"t4"});  // saved, but the store could not finish it

    Make();
    store->closed = closed;
    GameManager::Instance->Load();
    EXPECT_EQ(granted(), std::set<std::string>{"t4"});
    // The new store can finish again, so this delivery clears t4. The total stays at four grants
    // of 100,000.
    store->Purchased.Raise("brellivantor.6", "t4");
    EXPECT_EQ(Coins(), 400'000);
    EXPECT_TRUE(granted().empty());
}

TEST_F(Store, ATransactionStaysOpenUntilASaveSucceeds) {
    UseScriptedStore();
    Start();
    // The item is granted at once, but finishing it now would lose it if the game ended before a
    // save.
    SaveCoordinator::SavingDisabled = true;
    store->Purchased.Raise("brellivantor.14", "t1");
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 25);
    EXPECT_TRUE(store->finished.empty());
    SaveCoordinator::SavingDisabled = false;
    GameManager::Instance->Save("later");
    EXPECT_EQ(store->finished.size(), 1u);
}

TEST_F(Store, AFailedPaymentGrantsNothingAndHoldsTheConfigurationBackUntilItEnds) {
    UseScriptedStore();
    Start();
    Listen();
    Shop().PurchaseItem(7);
    // Held back while item 7 is being paid for, so that its amount stays 200,000 and does not
    // become 5 under the buyer.
    Shop().ApplyConfiguration(ConfigurationTable(ConfigurationTable::Values{{"12", "5"}}));
    EXPECT_EQ(Shop().FindCatalogueItem(7)->GetAmount(), 200'000);
    store->Failed.Raise(StoreError::PaymentInvalid);
    // Done without a Purchased before it means the payment came to nothing, which is reported as
    // Abandoned.
    store->TransactionDone.Raise(store->requested);
    EXPECT_EQ(failures, (std::vector{StoreError::PaymentInvalid, StoreError::Abandoned}));
    EXPECT_EQ(Coins(), 0);

    // Of the four values only 5 is taken; text, zero and a negative number leave amounts and price
    // as they were.
    Shop().ApplyConfiguration(ConfigurationTable({{"10", "lots"}, {"11", "0"}, {"12", "5"}, {"26", "-1"}}));
    EXPECT_EQ(Shop().FindCatalogueItem(6)->GetAmount(), 100'000);
    EXPECT_EQ(Shop().FindCatalogueItem(10)->GetAmount(), 125'000);
    EXPECT_EQ(Shop().FindCatalogueItem(7)->GetAmount(), 5);
    EXPECT_EQ(Shop().GetPriceText(ProductId::kThreeLives), "25,000");
}

TEST_F(Store, AFailureIsReportedWhileItsPaymentIsStillRecorded) {
    UseScriptedStore();
    Start();
    Shop().PurchaseItem(7);
    // A handler's configuration waits for the payment, and the service's own is applied when it ends.
    lifetime += Shop().PurchaseFailed.Subscribe([](StoreError) {
        Shop().ApplyConfiguration(ConfigurationTable(ConfigurationTable::Values{{"12", "5"}}));
    });
    // The handler runs inside this call. If the payment were cleared before the event, its 5 would
    // take effect at once.
    store->TransactionDone.Raise(store->requested);
    EXPECT_EQ(Shop().FindCatalogueItem(7)->GetAmount(), 200'000);
}

TEST_F(Store, CancellingTheWaitFailsThePurchaseAndEndsTheProgress) {
    struct Observer final : IPurchaseProgressObserver {
        void Begin() override { calls.push_back("begin"); }
        void End() override { calls.push_back("end"); }
        std::vector<std::string> calls;
    };
    UseScriptedStore();
    Start();
    Listen();
    auto observer = std::make_shared<Observer>();
    Shop().SetProgressObserver(observer);
    Shop().PurchaseItem(7);
    // Ends the wait without a word from the store; the restore afterwards gets its own begin and
    // end.
    observer->Cancelled.Raise();
    EXPECT_EQ(failures, std::vector{StoreError::Abandoned});
    Shop().RestorePurchases();
    store->RestoreDone.Raise();
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(Store, ACoinPriceIsComparedWithTheBalanceUntruncated) {
    Start();
    Listen();
    // Cut to a whole number the price would be 100, which the balance covers; at 100.5 the
    // purchase is refused with an alert.
    Shop().SetPrice(ProductId::kFreeUses, 100.5f);
    Wallet::Instance->AddPrimary(100);
    Shop().BuyWithCoins(ProductId::kFreeUses);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Store, CoinItemsLiveFromInitializeToDispose) {
    const StoreItemList built = StoreCatalogBuilder::BuildCoinItems();
    std::vector<int> ids;
    for (const auto& item : built) ids.push_back(item->GetId());
    EXPECT_EQ(ids, (std::vector{28, 29, 27, 30, 31, 17, 18, 19, 20}));
    EXPECT_EQ(built[1]->GetPrice(), 100'000);

    Start();
    ASSERT_NE(Shop().FindCoinItem(ProductId::kLifeToken), nullptr);
    Shop().Dispose();
    EXPECT_EQ(Shop().FindCoinItem(ProductId::kLifeToken), nullptr);

    int granted = 0;
    StoreCatalogItem item(40, "forty", [&granted] { ++granted; });
    item.Apply();
    // Release drops the grant, so the second Apply does nothing.
    item.Release();
    item.Apply();
    EXPECT_EQ(granted, 1);
}

TEST_F(Store, AShortfallOffersTheSmallestPackAndThenBuysTheItemInOneSave) {
    Start();
    Listen();
    Step();
    Wallet::Instance->AddPrimary(150'000);
    // Item 19 costs 300,000 and the player has 150,000. Packs of 100,000 and 125,000 would not
    // cover the gap, so 200,000 is offered. Button 1 declines, button 0 buys.
    Shop().BuyWithCoins(19);
    EXPECT_EQ(alerts.at(0).message, "You need 150,000 more coins. Buy 200,000 coins for $1.79?");
    AnswerAlert(1);
    Step(2);
    EXPECT_EQ(failures, std::vector{StoreError::Abandoned});

    Shop().BuyWithCoins(19);
    AnswerAlert(0);
    Step(3);
    EXPECT_EQ(bought, (std::vector{7, 19}));
    EXPECT_EQ(saves, 1);
    // Starting again reads the one save back: 150,000 + 200,000 - 300,000 = 50,000, so it must
    // hold both the pack and the item.
    Start();
    EXPECT_EQ(Coins(), 50'000);
    EXPECT_EQ(GameManager::Instance->GetPlayerStats().coinsSpent, 300'000);
}

TEST_F(Store, TiersGetDearerAndEndAtThree) {
    Start();
    Wallet::Instance->AddPrimary(600'000);
    // Asks once more than there are tiers. Together they cost 500,000, so 100,000 has to remain
    // after the extra call.
    for (int i = 0; i < 4; ++i) Shop().BuyWithCoins(ProductId::kNextTier);
    EXPECT_EQ(GameManager::Instance->GetStartLives(), 8);
    EXPECT_EQ(Coins(), 100'000);
}

TEST_F(Store, EachLevelPackOpensItsOwnLevelsAndStaysOpen) {
    Start();
    const auto playable = [] {
        std::vector<bool> open;
        // Two levels are tried for each pack, in pack order, so each purchase should turn one pair
        // true.
        for (const int level : {61, 110, 111, 160, 171, 220})
            open.push_back(ProfileRoot::Levels().IsLevelPlayable(level));
        return open;
    };
    Shop().PurchaseItem(ProductId::kFirstLevelPack + 1);
    Step(2);
    EXPECT_EQ(playable(), (std::vector<bool>{false, false, true, true, false, false}));
    Shop().PurchaseItem(ProductId::kFirstLevelPack + 2);
    Step(2);
    Restart();
    EXPECT_EQ(playable(), (std::vector<bool>{false, false, true, true, true, true}));
    Shop().PurchaseItem(ProductId::kFirstLevelPack);
    Step(2);
    EXPECT_EQ(playable(), std::vector<bool>(6, true));
}

TEST_F(Store, ARestoreBringsBackOnlyPermanentItems) {
    Start();
    for (const int id : {ProductId::kBundle, ProductId::kFirstCoinPack}) Shop().PurchaseItem(id);
    Step(2);
    EXPECT_TRUE(ProfileRoot::Levels().IsLevelPlayable(171));
    // Cleared by hand to show that the restore sets it again. Listening starts after the
    // purchases, so bought holds restored items only, and the coins stay at 100,000 because the
    // pack is not granted twice.
    GameManager::Instance->GetPurchaseState().unlock0 = false;
    Listen();
    Shop().RestorePurchases();
    Step(2);
    EXPECT_EQ(bought, std::vector{ProductId::kBundle});
    EXPECT_TRUE(GameManager::Instance->GetPurchaseState().unlock0);
    EXPECT_EQ(Coins(), 100'000);
}

}  // namespace
}  // namespace game
