/*
 * Checks how single widgets behave on the fixture's layer, mostly by tapping them, changing the
 * profile, wallet or store behind them, and reading back the visible texts or named children.
 * Several tests build the widget first and change the data afterwards, to show that it follows
 * without being made again. Others call Release() or drop the widget and then change the data or
 * let time pass, to show that nothing still reaches it. Each test starts from a new game, so
 * balances, cars and records begin the same every time.
 */
#include <algorithm>
#include <string>

#include "game/core/game_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/bases/titled_screen.hpp"
#include "game/ui/buttons/currency_button.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/cards/car_entry_panel.hpp"
#include "game/ui/cards/car_select_panel.hpp"
#include "game/ui/cards/inventory_item_button.hpp"
#include "game/ui/cards/level_pack_card.hpp"
#include "game/ui/cards/side_item_card.hpp"
#include "game/ui/cards/staged_product_panel.hpp"
#include "game/ui/overlays/loading_screen.hpp"
#include "game/ui/rows/toggle_icon_row_button.hpp"
#include "game/ui/status/animated_indicator.hpp"
#include "game/ui/status/calendar_day_button.hpp"
#include "game/ui/status/pulsing_image.hpp"
#include "game/ui/status/rank_panel.hpp"
#include "game/ui/status/social_status_panel.hpp"
#include "game/ui/text/icon_text_panel.hpp"
#include "widget_fixture.hpp"

namespace game {
namespace {

using Widgets = WidgetFixture;

/// A player whose photo comes when the test says so.
class SlowPlayer final : public GameServicePlayer {
public:
    explicit SlowPlayer(std::string name)
        : GameServicePlayer(PlayerKind::GameService, false, std::move(name)) {}

    // Only notes the token and finishes; the callback is never called, so a request stays open
    // from the card's point of view. The tests count the tokens to see how often a photo was asked
    // for and ask them whether the card gave up on it.
    Task<> RequestPhotoAsync(PhotoCallback, CancellationToken token, bool) override {
        requests.push_back(token);
        co_return;
    }

    std::vector<CancellationToken> requests;
};

TEST_F(Widgets, ALabelShrinksToItsRoomAndKeepsItsAnchor) {
    const auto label =
        AddLabel(*layer, "Short", MiddleRight(500, 100), {UiStyle::TitleFont, Color::White, 200});
    // A text that fits its room of 200 is left at full size.
    EXPECT_EQ(label->GetFitScale(), 1);
    label->SetText("Geschwindigkeitsbegrenzung");
    EXPECT_LT(label->GetFitScale(), 0.6f);
    EXPECT_NEAR(label->GetWidth(), 200, 2);
    // MiddleRight pins the right edge, so the shrunken label reaches from about 300 to 500 instead
    // of moving away from 500.
    EXPECT_FLOAT_EQ(label->GetRight(), 500);

    label->SetText("two words more");
    // The first room gave a width only. With a height of 100 as well the label may use more lines,
    // and its height of over 60 shows that it did.
    label->SetRoom(200, 100);
    EXPECT_EQ(label->GetFitScale(), 1) << "wrapping comes before shrinking";
    EXPECT_GT(label->GetHeight(), 60);
}

TEST_F(Widgets, AnIconTextPanelFollowsItsTextBothWays) {
    const auto panel = AddGemAmount(*layer, "1", Centred(300, 300), {});
    const Vector2 size = panel->GetSize();
    panel->SetText("1,000,000");
    EXPECT_GT(panel->GetWidth(), size.x + 50);
    // The panel is placed by its centre, so it has to grow by the same amount on both sides.
    EXPECT_FLOAT_EQ(panel->GetCentreX(), 300);
    panel->SetText("1");
    // Compared exactly: going back to the short text must leave nothing of the wider size behind.
    EXPECT_EQ(panel->GetSize(), size);
}

TEST_F(Widgets, ScreensAndPopupsOnlyAskToBeClosed) {
    const auto screen = layer->Add<TitledScreen>("One", "Title");
    const auto sibling = layer->Add<NavigableScreen>("Two");
    const auto popup = layer->Add<PopupBase>("Popup", 0.7f);
    int closes = 0;
    std::vector<UiElement*> targets;
    // Declared after the counter and the list that the handlers write to, so it is destroyed
    // before them.
    Lifetime events;
    events += screen->CloseRequested.Subscribe([&] { ++closes; });
    events += screen->NavigationRequested.Subscribe([&](UiElement* target) { targets.push_back(target); });
    events += popup->Closed.Subscribe([&] { ++closes; });

    // Asking raises the event but leaves the popup up; taking it away is left to whoever listens.
    popup->RequestClose();
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FLOAT_EQ(popup->GetChildren().front()->GetOpacity(), 0.7f);
    // The test takes the popup off itself before it taps the screen below.
    popup->SetParent(nullptr);
    Tap(*screen->GetBackButton());
    EXPECT_TRUE(screen->HandleBack());
    screen->OnBackClicked();
    // One from the popup and three from the screen: the tapped back button, HandleBack() and
    // OnBackClicked().
    EXPECT_EQ(closes, 4);
    // A target is looked up by name. "Two" finds the sibling; "Three" does not exist, and the
    // event is still raised, with a null pointer.
    screen->NavigateTo("Two");
    screen->NavigateTo("Three");
    EXPECT_EQ(targets, (std::vector<UiElement*>{sibling.get(), nullptr}));
}

TEST_F(Widgets, TheLoadingScreenRunsItsDotsAndClosesOnlyWhenAllowed) {
    const auto screen = std::make_shared<LoadingScreen>("Wait", true);
    EngineServices::UiHost->Show(screen);
    // Reads the text at 0, 0.37, 0.74 and 1.11 seconds and expects one, two, three and again one
    // dot. This holds only while a dot lasts between roughly 0.28 and 0.37 seconds, so a change of
    // that pace needs a new wait here.
    for (const char* expected : {"Wait\n.", "Wait\n..", "Wait\n...", "Wait\n."}) {
        EXPECT_EQ(Texts(*screen), expected);
        Wait(0.37);
    }
    Tap(*screen);
    // Still on the host: a tap does nothing until AllowCloseByTap() has been called.
    EXPECT_NE(screen->GetParent(), nullptr);
    screen->AllowCloseByTap();
    Tap(*screen);
    EXPECT_EQ(screen->GetParent(), nullptr);
}

TEST_F(Widgets, BalancesFollowTheWalletUntilReleased) {
    Wallet& wallet = *Wallet::Instance;
    const auto coins = layer->Add<CurrencyButton>(false);
    const auto gems = layer->Add<SecondaryCurrencyButton>(true, true);
    wallet.AddPrimary(1234);
    wallet.AddSecondary(7);
    // Kept as a copy, so the same string can be compared again after the money is spent. The coins
    // come first because their button was added first.
    const std::string expected = wallet.GetPrimaryText() + "|" + wallet.GetSecondaryText();
    EXPECT_EQ(Texts(*layer), expected);
    // After Release() the buttons must keep the old balance, although the wallet goes on changing.
    coins->Release();
    gems->Release();
    wallet.SpendPrimary(1);
    wallet.SpendSecondary(1);
    EXPECT_EQ(Texts(*layer), expected);
}

TEST_F(Widgets, AToggleRowIsStruckThroughWhileOff) {
    const auto row = layer->Add<ToggleIconRowButton>("Sound", "icon_sound", "Sound");
    // The row starts switched off, so the mark is there before the first tap and gone after it.
    EXPECT_TRUE(row->FindChild("OffMark")->IsVisible());
    Tap(*row);
    EXPECT_FALSE(row->FindChild("OffMark")->IsVisible());

    // A caption that has to shrink still keeps clear of the mark.
    const auto longer = layer->Add<ToggleIconRowButton>("Reminders", "icon_reminders", "Erinnerungen");
    const UiElement& mark = *longer->FindChild("OffMark");
    // Finds the caption by the text it displays, as it is not looked up by name. The iterator is
    // used below, hence the ASSERT that it is not the end.
    const auto caption =
        std::ranges::find(longer->GetChildren(), std::string("Erinnerungen"),
                          [](const UiElementPtr& child) { return child->GetDisplayedText(); });
    ASSERT_NE(caption, longer->GetChildren().end());
    EXPECT_GE(mark.GetX() - (*caption)->GetRight(), 12);
}

TEST_F(Widgets, BuyingACarSelectsItAndUnlocksItsTile) {
    CarCatalogEntry& car = *ProfileRoot::Cars().GetEntries()[1];
    const auto card = layer->Add<CarEntryPanel>(car);
    const auto tile = AddAt(*layer, std::make_shared<CarSelectPanel>(car), TopLeft(400, 0));
    int lockedTaps = 0;
    const Subscription counting = tile->LockedClicked.Subscribe([&] { ++lockedTaps; });
    // The player does not own this car yet, so the tap only raises LockedClicked and leaves the
    // selection alone.
    Tap(*tile);
    EXPECT_NE(&ProfileRoot::Cars().GetSelected(), &car);

    Wallet::Instance->AddPrimary(10'000'000);
    // With enough money one tap both buys and selects the car. The button then has nothing left to
    // offer and disappears.
    Tap(*card->GetButton());
    EXPECT_EQ(&ProfileRoot::Cars().GetSelected(), &car);
    EXPECT_FALSE(card->GetButton()->IsVisible());

    // Selecting another car brings the button back, now to select and no longer to buy.
    ProfileRoot::Cars().Select(*ProfileRoot::Cars().GetEntries()[0]);
    EXPECT_TRUE(Shows(*card, "Select"));
    Tap(*tile);
    EXPECT_EQ(&ProfileRoot::Cars().GetSelected(), &car);
    // Still one: the same tile that refused the first tap selected the car on the second, so it
    // learned of the purchase without being rebuilt.
    EXPECT_EQ(lockedTaps, 1);
}

TEST_F(Widgets, ACarCardTellsThatCarsOwnFeatures) {
    // Four cars cover each pairing of short or long with fuel or electric, so a card that mixes up
    // the two features, or shows fixed texts, fails at least one row.
    const struct {
        std::size_t car;
        const char* length;
        const char* engine;
    } cases[] = {
        {0, "Short and easy to park", "Noisy fuel engine"},
        {2, "Long, needs room to park", "Noisy fuel engine"},
        {21, "Short and easy to park", "Quiet electric motor"},
        {39, "Long, needs room to park", "Quiet electric motor"},
    };
    for (const auto& c : cases) {
        const auto card = layer->Add<CarEntryPanel>(*ProfileRoot::Cars().GetEntries().at(c.car));
        EXPECT_TRUE(Shows(*card, c.length)) << c.car;
        EXPECT_TRUE(Shows(*card, c.engine)) << c.car;
        // Released and taken off, so the cards do not pile up on the layer.
        card->Release();
        card->SetParent(nullptr);
    }
}

TEST_F(Widgets, TheBundleMarksOnlyItsOwnProductsAndStagesEndAtTheThird) {
    const auto inside = layer->Add<ProductPanel>("product_3", 3, "", "", false);
    const auto outside = layer->Add<ProductPanel>("product_15", 15, "", "", false);
    const auto staged = layer->Add<StagedProductPanel>("product_27", ProductId::kNextTier, "", "", false);
    // Granted after the panels were made, so they have to take note of it by themselves. Product 3
    // belongs to the bundle, product 15 does not.
    StoreManager::Instance->GrantItem(ProductId::kBundle);
    EXPECT_TRUE(inside->IsPurchased());
    EXPECT_FALSE(outside->IsPurchased());

    Wallet::Instance->AddPrimary(100'000'000);
    // Each round looks first and buys afterwards: mark 1 is shown before the first purchase and
    // mark 3 before the third, which is the one that makes the panel count as purchased. The price
    // is asked for anew in each round, so it may differ between stages.
    for (const char* mark : {"stage_mark_1", "stage_mark_2", "stage_mark_3"}) {
        EXPECT_FALSE(staged->IsPurchased());
        EXPECT_EQ(StagedProductPanel::GetStageRegion(), mark);
        EXPECT_TRUE(Shows(*staged, StoreManager::Instance->GetPriceText(ProductId::kNextTier)));
        StoreManager::Instance->BuyWithCoins(ProductId::kNextTier);
    }
    EXPECT_TRUE(staged->IsPurchased());
}

TEST_F(Widgets, ABoxCardShowsThePriceOrTheStock) {
    const auto card = layer->Add<InventoryItemButton>("item_box_cars", ItemKind::Cars);
    std::vector<ItemKind> chosen;
    const Subscription choosing = card->ItemChosen.Subscribe([&](ItemKind kind) { chosen.push_back(kind); });
    // With nothing in stock the card shows its price.
    EXPECT_TRUE(Shows(*card, card->GetCountText()));
    Tap(*card->GetButton());
    ProfileRoot::Items().Add(ItemKind::Cars, 2);
    card->Refresh();
    EXPECT_TRUE(Shows(*card, "Open (2)"));
    Tap(*card->GetButton());
    // Both taps announce the same kind, the one at the price and the one with boxes in stock. The
    // parentheses make a vector of two equal items.
    EXPECT_EQ(chosen, std::vector(2, ItemKind::Cars));
}

TEST_F(Widgets, PackAndRankCountTheRecords) {
    LevelProgress& progress = GameManager::Instance->GetLevelProgress();
    const auto rank = layer->Add<RankPanel>();
    // Without any record the bar has no fill to show.
    EXPECT_FALSE(rank->FindChild("Fill")->IsVisible());
    progress.AddRecord(LevelRecord(1, 3, false));
    progress.AddRecord(LevelRecord(5, 6, true));
    // The pack card further down shows that one level is worth 5 stars and 1 medal. Four levels
    // make 24, and the 3 earned so far are 3 / 24 = 12.5%.
    EXPECT_TRUE(Shows(*layer->Add<LevelPackCard>(1, 4, 1), "12% of stars and medals"))
        << "12.5 rounds to even";
    const auto perfect = layer->Add<LevelPackCard>(5, 5, 2);
    for (const char* text : {"1 / 1", "5 / 5", "100% of stars and medals"})
        EXPECT_TRUE(Shows(*perfect, text)) << Texts(*perfect);
    // The panel was built before the records were added, so it is rebuilt before its fill is
    // looked at.
    rank->Rebuild();
    EXPECT_TRUE(rank->FindChild("Fill")->IsVisible());
}

TEST_F(Widgets, ADriverCardCutsNamesByCharacterAndDropsOldPhotoRequests) {
    const auto card = layer->Add<SideItemCard>(false);
    const auto first = std::make_shared<SlowPlayer>("Владимир Петров");
    card->ShowItem(first);
    // Showing the same player again must not ask for the photo a second time, hence the single
    // request below.
    card->ShowItem(first);
    // This name has 15 characters but takes 29 bytes in UTF-8. It stays whole, so the limit counts
    // characters; a cut by bytes could also split a letter in two.
    EXPECT_EQ(card->GetCaption(), "Владимир Петров");
    ASSERT_EQ(first->requests.size(), 1u);

    // The braces show that a name is never treated as a format pattern. Its 22 characters are cut
    // to 14 and an ellipsis, 15 in all.
    const auto second = std::make_shared<SlowPlayer>("{0} Wilhelmina Wamwood");
    card->ShowItem(second);
    EXPECT_EQ(card->GetCaption(), "{0} Wilhelmina…");
    // A new player cancels the request of the one before, so a late photo cannot land on the wrong
    // card.
    EXPECT_TRUE(first->requests[0].IsCancellationRequested());

    card->SetTime(TimeSpan::FromSeconds(72.349), true);
    // 72.349 seconds are 1 minute and 12.349 seconds. The hundredths are cut and not rounded,
    // which gives .34 instead of .35, and they stand in a text of their own, hence the bar.
    EXPECT_TRUE(Shows(*card, "+01:12|.34")) << Texts(*card);
    // An empty time means that there is none yet and is shown as dashes.
    card->SetTime({}, false);
    EXPECT_TRUE(Shows(*card, "--:--"));
    card->Release();
    EXPECT_TRUE(second->requests.at(0).IsCancellationRequested());
}

TEST_F(Widgets, TheIndicatorFadesAResultAndComesBackWhole) {
    const auto indicator = layer->Add<AnimatedIndicator>();
    EXPECT_FALSE(indicator->IsVisible());
    // All the pictures exist from the start; a state only decides which of them are visible.
    for (const char* name : {"SyncGlow", "SyncRays", "SyncFailed", "SyncDone"}) {
        EXPECT_TRUE(indicator->FindChild(name)) << name;
    }
    indicator->SetState(SocialState::Done);
    EXPECT_TRUE(indicator->FindChild("SyncDone")->IsSelfVisible());
    EXPECT_FALSE(indicator->FindChild("SyncFailed")->IsSelfVisible());
    // The result stays fully visible for at least 1.9 seconds and has to be gone after 3.2, so
    // both the pause and the fade must fit between these two looks.
    Wait(1.9);
    EXPECT_EQ(indicator->GetOpacity(), 1);
    Wait(1.3);
    EXPECT_EQ(indicator->GetOpacity(), 0);
    indicator->SetState(SocialState::SigningIn);
    EXPECT_TRUE(indicator->IsVisible());
    // A new state has to undo the finished fade, or the indicator would be visible but fully
    // transparent.
    EXPECT_EQ(indicator->GetOpacity(), 1);
}

TEST_F(Widgets, OnlyTodaysUnclaimedDayIsMarked) {
    const auto& today = ProfileRoot::Calendar().GetCurrent();
    EXPECT_TRUE(layer->Add<CalendarDayButton>(today)->FindChild("TodayMarker"));
    // A copy of today's reward gets no marker, so the day is recognised by being the same object
    // and not by its contents.
    EXPECT_FALSE(layer->Add<CalendarDayButton>(today->Clone())->FindChild("TodayMarker"));
    today->SetClaimed(true);
    // A new button is made because the marker and the tick are checked on one built after the
    // claim.
    const auto claimed = layer->Add<CalendarDayButton>(today);
    EXPECT_FALSE(claimed->FindChild("TodayMarker"));
    EXPECT_TRUE(claimed->FindChild("Tick"));
}

TEST_F(Widgets, TheSocialPanelWaitsForTheAgeGateAndRecoversFromAFailedLogin) {
    TermsService::Instance->SetCriteriaMet(false);
    EXPECT_FALSE(layer->Add<SocialStatusPanel>(true, SocialButtonStyle::Icon)->IsVisible());

    TermsService::Instance->SetCriteriaMet(true);
    const auto panel = layer->Add<SocialStatusPanel>(true, SocialButtonStyle::Captioned);
    Tap(*panel);
    // An open popup takes over the input, so the input root tells whether one is up.
    UiElement* popup = EngineServices::UiHost->GetInputRoot();
    // Stops here if no popup opened, because the lines below use its "LogIn" child without a
    // check.
    ASSERT_NE(popup, layer);
    // Asking again while the popup is open must not put a second one over it.
    panel->ShowLoginPopup();
    ASSERT_EQ(EngineServices::UiHost->GetInputRoot(), popup);
    Tap(*popup->FindChild("LogIn"));  // fails: this game has no social network
    // Gives the failed login time to come back and close the popup. The panel must then offer the
    // login again.
    Wait(1);
    EXPECT_EQ(EngineServices::UiHost->GetInputRoot(), layer);
    EXPECT_EQ(Texts(*panel), "Log in");
}

// The sanitizers are what would notice.
TEST_F(Widgets, MayBeDroppedWithoutReleaseInMidAnimation) {
    ProfileRoot::Items().Add(ItemKind::Cars, 1);
    layer->Add<InventoryItemButton>("item_box_cars", ItemKind::Cars);
    layer->Add<AnimatedIndicator>()->SetState(SocialState::Failed);
    layer->Add<SideItemCard>(true)->Fill(nullptr, ProfileRoot::Cars().GetSelected(), true);
    layer->Add<CurrencyButton>(true);
    // A weak pointer, so that the test itself does not keep the image alive.
    const std::weak_ptr<UiElement> sticker = layer->Add<PulsingImage>();
    Wait(3.05);
    layer->RemoveAllChildren();
    // Runs on for longer than before, so an animation that still points to a dropped widget would
    // get its turn.
    Wait(4);
    // Changes the balance to call a handler that the dropped currency button might have left with
    // the wallet.
    Wallet::Instance->AddPrimary(1);
    // Nobody may still own the image, not even its own animation.
    EXPECT_TRUE(sticker.expired());
}

}  // namespace
}  // namespace game
