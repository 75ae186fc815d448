/*
 * Plays the race, prize and shop popups by touch, keys and controller, and checks the order of
 * their events, when gems are charged and what is on screen. Events are written down as words with
 * Note and read with TakeNotes, which also empties the record, so each check covers only what
 * happened since the one before. Game time moves by the steps that inputs and Wait take, and the
 * waits between actions carry the popups through their animations. Tests about payment first set
 * the gem balance to a multiple of a price read from the game, so they hold when prices change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/time_span.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/physics/replay/path_recording.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/album/drag_pieces_popup.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/offers/extra_access_gate.hpp"
#include "game/screens/offers/item_purchase_flow.hpp"
#include "game/screens/offers/product_offer_screen.hpp"
#include "game/screens/prizes/prize_board.hpp"
#include "game/screens/prizes/prize_pick_popup.hpp"
#include "game/screens/prizes/reward_slot_panel.hpp"
#include "game/screens/race/four_part_popup.hpp"
#include "game/screens/race/race_result_panel.hpp"
#include "game/screens/race/run_control_panel.hpp"
#include "game/screens/race/run_outcome_banner.hpp"
#include "game/screens/race_menu/item_reveal_popup.hpp"
#include "game/screens/shop/car_select_screen.hpp"
#include "game/screens/shop/store_item_screen.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/cards/item_card_widget.hpp"
#include "game/ui/style/placement.hpp"
#include "popup_fixture.hpp"

namespace game {
namespace {

class RacePopups : public PopupFixture {
protected:
    // Both drivers get the selected car, and the times are in milliseconds. ContinueRequested is
    // noted before the panel opens, so one raised during the opening step would be recorded too.
    std::shared_ptr<RaceResultPanel> OpenResult(int reward, int runMs, int playerMs, int opponentMs,
                                                bool won) {
        const auto panel = std::make_shared<RaceResultPanel>();
        const auto ms = [](int value) { return TimeSpan::FromMilliseconds(value); };
        const CarCatalogEntry& car = ProfileRoot::Cars().GetSelected();
        panel->Setup(RunChoice("Stake", reward, 0, ""), nullptr, nullptr, car, car, ms(runMs), ms(playerMs),
                     ms(opponentMs), won);
        Note(panel->ContinueRequested, "continue");
        return Open(panel);
    }
};

TEST_F(RacePopups, TheOpponentsClockRunsOutAndTheCoinsComeBeforeTheButton) {
    OpenResult(40, 20'000, 20'000, 21'239, true)->StartCoins();
    Wait(1000);
    // One second in, the coins are still being counted, and Escape must neither bring the button
    // forward nor raise the event.
    HitKey(Keys::Escape);
    EXPECT_FALSE(Shows("Continue"));
    Wait(1500);
    // The gap is 21,239 - 20,000 = 1,239 ms. Either format is accepted, but the hundredths are cut
    // off and not rounded: 1.239 s reads 01.23.
    EXPECT_TRUE(Shows("+00:01") || Shows("+00:01.23")) << playtest::DumpUi();
    Tap("Continue");
    EXPECT_EQ(TakeNotes(), "continue");
}

TEST_F(RacePopups, TheOwnerHearsOfTheEndBeforeTheWinIsSounded) {
    const auto panel = OpenResult(0, 20'000, 20'000, 0, true);
    // Filled from inside the event handler, so it holds the sound's state at the moment the owner
    // is told. If it stays empty, the event was never raised, which the assertion below tells
    // apart from a wrong state.
    std::optional<SoundState> heardWith;
    const Subscription heard = panel->ContinueRequested.Subscribe(
        [&] { heardWith = AudioManager::Instance->GetState(SoundNames::kRaceWin); });
    panel->StartCoins();
    // With a reward of 0 there are no coins to wait for, so the button can be tapped right after
    // StartCoins.
    Tap("Continue");
    ASSERT_TRUE(heardWith);
    EXPECT_NE(*heardWith, SoundState::Playing);
    EXPECT_EQ(AudioManager::Instance->GetState(SoundNames::kRaceWin), SoundState::Playing);
}

TEST_F(RacePopups, ASoloRaceWithoutAPrizeShowsNoDeficitAndGoesOn) {
    const auto panel = OpenResult(0, 20'000, 20'000, 0, true);
    panel->StartCoins();
    // An opponent time of 0 means a race without a rival. Subtracting it as if it were a real time
    // would give a gap of -20,000 ms, so no text starting with a plus may appear at all.
    EXPECT_TRUE(playtest::FindAll(*panel, [](const UiElement& e) {
                    return e.GetDisplayedText().starts_with("+");
                }).empty());
    PlugInController();
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "continue");
}

TEST_F(RacePopups, TheFirstRivalIsShownInTheCarItDrives) {
    const CarCatalogEntry* rivalCar =
        ProfileRoot::Cars().FindById(ReplayRecorder::LoadDefaultRecording()->carName);
    ASSERT_NE(rivalCar, nullptr);
    // If the rival drove the player's own car, the two checks at the end could not tell the right
    // picture from the wrong one.
    ASSERT_NE(rivalCar, &ProfileRoot::Cars().GetSelected());
    // Marks the first run as still to come, the case in which the rival is expected in the car of
    // the default recording.
    GameManager::Instance->GetSettings().firstRunPending = true;
    const auto race = std::make_shared<RunSettings>();
    race->SetChoice(&LevelRunManager::Instance->GetOptions().front());
    const auto popup = Open(std::make_shared<ItemRevealPopup>(race));
    Wait(1200);

    // Looks for a direct child image with the same texture and the same source rectangle as the
    // car's preview. The region pointers are not compared, as BuildPreview need not return the
    // same object twice.
    const auto shows = [](const UiElement& card, const CarCatalogEntry& car) {
        const TextureRegionPtr preview = car.BuildPreview();
        return std::ranges::any_of(card.GetChildren(), [&](const UiElementPtr& child) {
            const auto* image = dynamic_cast<const ImageElement*>(child.get());
            return image && image->GetRegion() && image->GetRegion()->GetTexture() == preview->GetTexture() &&
                   image->GetRegion()->GetSourceRectangle() == preview->GetSourceRectangle();
        });
    };
    std::vector<const ItemCardWidget*> cards;
    for (const UiElementPtr& child : popup->GetChildren()) {
        if (const auto* card = dynamic_cast<const ItemCardWidget*>(child.get())) cards.push_back(card);
    }
    ASSERT_EQ(cards.size(), 2u);
    // Of the two cards, the one further right belongs to the rival.
    const ItemCardWidget& rival = *std::ranges::max(cards, {}, &UiElement::GetX);
    EXPECT_TRUE(shows(rival, *rivalCar));
    EXPECT_FALSE(shows(rival, ProfileRoot::Cars().GetSelected()));
}

TEST_F(RacePopups, TheCountdownClosesOnceWheneverItIsCutShort) {
    // Cuts the countdown at its very start, at three moments on the way and after its natural end.
    // Cut at 520 ms, nothing is noted before the cut and one "closed" after it; at 5000 ms the
    // "closed" has already come, and the late call must not add a second.
    for (const int cutAt : {0, 520, 1020, 3700, 5000}) {
        const auto countdown = Open(std::make_shared<FourPartPopup>());
        Note(countdown->Closed, "closed");
        Wait(cutAt);
        EXPECT_EQ(TakeNotes(), cutAt == 5000 ? "closed" : "") << cutAt;
        countdown->HidePartsAndClose();
        // Waits longer than the whole countdown, so a leftover timer that closed the popup again
        // would show up as a second word.
        Wait(5000);
        EXPECT_EQ(TakeNotes(), cutAt == 5000 ? "" : "closed") << cutAt;
        EngineServices::UiHost->Close(countdown);
    }
}

TEST_F(RacePopups, AWinsBannerLastsLonger) {
    // Both banners run at the same time and differ only in the first argument. The losing one must
    // finish within 2000 ms, the winning one after that but before 5000 ms.
    Note(layer->Add<RunOutcomeBanner>(true, true)->Finished, "won");
    Note(layer->Add<RunOutcomeBanner>(false, true)->Finished, "lost");
    Wait(2000);
    EXPECT_EQ(TakeNotes(), "lost");
    Wait(3000);
    EXPECT_EQ(TakeNotes(), "won");
}

TEST_F(RacePopups, TheRaceControlsDismissBeforeTheirActionAndTheModeSetsTheOutcome) {
    const auto panel = Open(std::make_shared<RunControlPanel>());
    Note(panel->Dismissed, "dismissed");
    Note(panel->SecondAction, "retry");
    Note(panel->FourthAction, "menu");
    for (const char* button : {"Close", "Retry", "Send my drive", "Menu"}) Tap(button);
    // Sending the drive is the race manager's business; the panel says nothing of it.
    EXPECT_EQ(TakeNotes(), "dismissed dismissed retry dismissed menu");

    // The search finds the caption; the control that is switched on and off is its parent.
    UiElement& send = *playtest::Find("Send my drive")->GetParent();
    for (const int mode : {RunControlPanel::kModeWon, RunControlPanel::kModeLost, 0, 3}) {
        // Switched off before each mode, so that the check below proves SetMode itself switches it
        // on again and does not merely find it so.
        send.SetEnabled(false);
        panel->SetMode(mode);
        EXPECT_EQ(Shows("You won!"), mode == RunControlPanel::kModeWon) << mode;
        EXPECT_EQ(Shows("You lost"), mode == RunControlPanel::kModeLost) << mode;
        EXPECT_FALSE(Shows("Race over")) << mode;
        EXPECT_TRUE(send.IsEnabled()) << mode;
    }
    EngineServices::UiHost->Close(panel);
}

class ShopPopups : public PopupFixture {
protected:
    // Spends whatever the profile holds before adding, so the balance is exactly the count and not
    // the count on top of earlier gems.
    static void SetGems(int count) {
        Wallet::Instance->SpendSecondary(Wallet::Instance->GetSecondary());
        Wallet::Instance->AddSecondary(count);
    }

    // Needs an open prize board. Returns the first card in board order whose slot holds a car, or
    // null when no slot does.
    static std::shared_ptr<RewardSlotPanel> FindCarCard() {
        const auto board = std::dynamic_pointer_cast<PrizeBoard>(playtest::Find("PrizeBoard"));
        for (const auto& card : board->GetCards()) {
            if (card->GetSlot().GetKind() == RewardKind::Car) return card;
        }
        return nullptr;
    }
};

TEST_F(ShopPopups, APickIsPaidOnceAndItsPrizeIsSavedOnTheTap) {
    const int price = GameManager::Instance->GetSpendCost();
    // Two prices are enough for a double charge to go through, so it would be seen in the balance
    // instead of being refused for lack of gems.
    SetGems(2 * price);
    auto popup = Open(std::make_shared<PrizePickPopup>(false));
    Note(popup->Closed, "closed");
    const UiElement& pay = *playtest::Find("Pay");
    Tap(pay);
    // The second tap lands on a button that was already used, and Escape follows; neither may
    // charge, restart or close the pick.
    Tap(pay);
    HitKey(Keys::Escape);
    Wait(700);
    // Paying only opens the board. The price is taken together with the prize, when a card is
    // tapped.
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 2 * price) << "quitting now must cost nothing";
    EXPECT_EQ(TakeNotes(), "") << "a paid pick cannot be walked away from";

    Note(ProfileRoot::Cars().SelectionChanged, "car");
    const auto card = FindCarCard();
    Tap(*card);
    // Neither the same card again nor another card's back may give a second prize, so the
    // selection changes once.
    Tap(*card);
    Tap(*popup->FindChild("PrizeBoard")->FindChild("CardBack"));
    EXPECT_EQ(TakeNotes(), "car");
    const std::string won = ProfileRoot::Cars().GetSelected().GetId();
    // Locks the cars in memory and then loads the profile again. The won car can only come back
    // unlocked if it was saved at the tap, before the reveal had ended.
    ProfileRoot::Cars().LockAllButFirst();
    GameManager::Instance->Load();
    EXPECT_TRUE(ProfileRoot::Cars().FindById(won)->IsUnlocked());
    EXPECT_EQ(Wallet::Instance->GetSecondary(), price);

    Wait(1200);
    // The same popup plays a second round, which takes the balance from one price to 0, again on
    // the pick.
    Tap("Pay");
    Wait(1500);
    Tap(*FindCarCard());
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 0);
}

TEST_F(ShopPopups, AWonCarIsAnnouncedBeforeItsRaysAppear) {
    const auto popup = Open(std::make_shared<PrizePickPopup>(true));
    Tap("Pay");
    Wait(700);
    const auto board = std::dynamic_pointer_cast<PrizeBoard>(playtest::Find("PrizeBoard"));
    ASSERT_NE(board, nullptr);
    std::optional<std::size_t> overlayChildren;
    // Counts the overlay's children while the event is being raised. One more child afterwards
    // shows that the rays were added after the listeners were told.
    const Subscription revealed = board->RewardRevealed.Subscribe(
        [&](RewardKind) { overlayChildren = board->FindChild("Overlay")->GetChildren().size(); });
    Tap(*FindCarCard());
    Wait(1200);
    ASSERT_TRUE(overlayChildren);
    EXPECT_EQ(board->FindChild("Overlay")->GetChildren().size(), *overlayChildren + 1)
        << "the rays come after";
}

TEST_F(ShopPopups, ACardsIconCanBeReplacedUnderItsBack) {
    const auto popup = Open(std::make_shared<PrizePickPopup>(true));
    Tap("Pay");
    Wait(700);
    const auto card = FindCarCard();
    const auto icon = std::make_shared<ImageElement>("rays_large");
    // An unchanged number of children shows that the new icon took the old one's place instead of
    // joining it.
    const std::size_t children = card->GetChildren().size();
    card->SetIcon(icon);
    EXPECT_EQ(&card->GetIcon(), icon.get());
    EXPECT_EQ(card->GetChildren().size(), children);
    // Later children are drawn over earlier ones, so the back must stay last; otherwise the new
    // icon would show on a card that is still face down.
    EXPECT_EQ(card->GetChildren().back(), card->FindChild("CardBack"));
    EXPECT_EQ(icon->GetCentre(), card->GetSize() / 2);
}

TEST_F(ShopPopups, AWonCarFliesInItsFrameToTheLowerLeftCornerAndOtherPrizesFlyBare) {
    for (const bool car : {true, false}) {
        const auto popup = Open(std::make_shared<PrizePickPopup>(true));
        Tap("Pay");
        Wait(700);
        const auto board = std::dynamic_pointer_cast<PrizeBoard>(playtest::Find("PrizeBoard"));
        ASSERT_NE(board, nullptr);
        std::shared_ptr<RewardSlotPanel> card;
        // Takes a car card when car is true and any other kind when it is false. The loop runs on,
        // so the last match is used.
        for (const auto& candidate : board->GetCards())
            if ((candidate->GetSlot().GetKind() == RewardKind::Car) == car) card = candidate;
        ASSERT_NE(card, nullptr);
        Tap(*card);
        Wait(1200);

        // The picked card over everything, the prize's overlay under it, the other cards under the banner.
        const std::vector<UiElementPtr>& order = board->GetChildren();
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order.back(), card) << car;
        EXPECT_EQ(order[order.size() - 2], board->FindChild("Overlay")) << car;
        // The picked card has moved to the end, so with n cards the others fill the first n - 1
        // places.
        for (std::size_t i = 0; i + 1 < board->GetCards().size(); ++i)
            EXPECT_EQ(std::dynamic_pointer_cast<RewardSlotPanel>(order[i]) != nullptr, true) << car << i;

        // Beside the prize lie its texts and, for a car, the turning rays.
        const UiElement& overlay = *board->FindChild("Overlay");
        // Leaves out the texts by name and the rays by their rotation, so that the flown prize
        // alone remains.
        std::vector<UiElementPtr> prizes;
        for (const UiElementPtr& child : overlay.GetChildren())
            if (child->GetName() != "PrizeTexts" && child->GetRotationDegrees() == 0) prizes.push_back(child);
        ASSERT_EQ(prizes.size(), 1u) << car;
        const UiElement& flown = *prizes.front();
        // A car flies inside a frame of 120 by 120, any other prize at its icon's own width.
        const float side = car ? 120 : card->GetIcon().GetWidth();
        EXPECT_EQ(flown.GetSize(), Vector2(side, side)) << car;
        EXPECT_EQ(flown.GetScale(), 2) << car;
        // At scale 2 a side of 120 is drawn 240 wide, so a centre 120 from the left and from the
        // bottom makes the prize touch both edges of the corner.
        EXPECT_EQ(flown.GetCentre(), Vector2(side, overlay.GetHeight() - side)) << car;
        if (car) {
            ASSERT_EQ(flown.GetChildren().size(), 1u);
            // The middle of the 120 by 120 frame, in the frame's own unscaled coordinates.
            EXPECT_EQ(flown.GetChildren().front()->GetCentre(), Vector2(60, 60));
        }
        EngineServices::UiHost->Close(popup);
    }
}

TEST_F(ShopPopups, AFreePickCanBePlayedWithAControllerAndSparesOtherAnimations) {
    SetGems(0);
    const auto behind = layer->Add();
    // A fade of four seconds that has nothing to do with the popup. The waits below add up to 4900
    // ms, so it reaches 0 unless closing the popup stopped it.
    behind->Animate<FadeTween>(TimeSpan::FromSeconds(4), 0.0f);
    PlugInController();
    const auto popup = std::make_shared<PrizePickPopup>(true);
    // Takes the popup off the host as its owner would, which is why its parent is gone after the
    // last B.
    subscriptions +=
        popup->Closed.Subscribe([](PopupBase& closed) { EngineServices::UiHost->Close(closed); });
    Open(popup);
    // B must not close the popup before the pick is made. If it did, the handler above would
    // remove it and the A that follows would have nothing to press.
    HitButton(Buttons::B);
    HitButton(Buttons::A);
    Wait(700);
    HitButton(Buttons::DPadRight);
    HitButton(Buttons::A);
    Wait(1200);
    EXPECT_TRUE(Shows("You have won"));
    HitButton(Buttons::B);
    EXPECT_FALSE(popup->GetParent());
    Wait(3000);
    EXPECT_EQ(behind->GetOpacity(), 0);
}

TEST_F(ShopPopups, TheRaysBehindAPrizeAreThePictureTurningAtFourTimesItsSize) {
    const auto popup = Open(std::make_shared<PrizePickPopup>(false));
    const UiElement& background = *popup->FindChild("Background");
    const auto rays = std::dynamic_pointer_cast<ImageElement>(background.GetChildren().front());
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->GetRegion(), EngineServices::TextureAtlasManager->GetRegion("rays_large"));
    EXPECT_EQ(rays->GetName(), "");
    EXPECT_EQ(rays->GetScale(), 4);
    EXPECT_EQ(rays->GetOpacity(), 1);
    EXPECT_EQ(rays->GetCentre(), popup->GetSize() / 2);
    // A whole turn every eight seconds, without end.
    const float start = rays->GetRotationDegrees();
    Wait(2000);
    // Two of the eight seconds make a quarter turn, 90 degrees.
    EXPECT_NEAR(rays->GetRotationDegrees() - start, 90, 1);
    Wait(8000);
    // Ten seconds make 450 degrees, and the remainder after a full turn is 90 again. Rays that
    // stopped after one turn would give about 0.
    EXPECT_NEAR(std::fmod(rays->GetRotationDegrees() - start, 360.0f), 90, 3);
}

TEST_F(ShopPopups, TooFewGemsOpenTheOfferAndChangeNothing) {
    // One gem short, the closest a balance can come without being enough.
    SetGems(GameManager::Instance->GetSpendCost() - 1);
    const auto popup = Open(std::make_shared<PrizePickPopup>(false));
    Tap("Pay");
    // The offer has taken over the input; Escape closes only the offer and hands the input back to
    // the pick.
    EXPECT_NE(EngineServices::UiHost->GetInputRoot(), popup.get());
    HitKey(Keys::Escape);
    EXPECT_EQ(EngineServices::UiHost->GetInputRoot(), popup.get());
    EXPECT_EQ(Wallet::Instance->GetSecondary(), GameManager::Instance->GetSpendCost() - 1);
}

TEST_F(ShopPopups, TheGateCountsDownAndThenOffersWhatItWillCharge) {
    ExtraAccessGate gate;
    std::vector<bool> answers;
    subscriptions += gate.Finished.Subscribe([&](bool granted) { answers.push_back(granted); });
    Note(gate.BuyRequested, "buy");
    GameManager::Instance->SetFreeUseCount(1);
    gate.Request();
    // The single free use goes to the first request, which is granted at once. The second finds
    // none left and shows the offer, which Escape turns into the answer false.
    gate.Request();
    EXPECT_TRUE(Shows(StoreManager::Instance->GetPriceText(ProductId::kFreeUses)));
    HitKey(Keys::Escape);
    gate.Request();
    const UiElement& buy = *playtest::Find("Buy");
    Tap(buy);
    // A second tap on the same button must not ask to buy twice. Asking to buy is not an answer
    // either, so the third request adds nothing to the list.
    Tap(buy);
    EXPECT_EQ(TakeNotes(), "buy");
    EXPECT_EQ(answers, (std::vector{true, false}));
    EXPECT_EQ(GameManager::Instance->GetFreeUseCount(), 0);
}

TEST_F(ShopPopups, OffersAnswerAControllerAndReadTheirPriceAtEachShowing) {
    const auto offer = MessagePopupFactory::CreateNumberedPopup28();
    Note(offer->BuyPressed, "buy");
    Note(offer->Dismissed, "dismissed");
    // Changed after the offer was built but before it is opened, so the price on screen is right
    // only if it is read at the showing.
    StoreManager::Instance->GetOneLifeItem().SetPurchaseCount(3);
    PlugInController();
    Open(offer);
    EXPECT_TRUE(Shows(StoreManager::Instance->GetPriceText(ProductId::kOneLife)));
    HitButton(Buttons::A);
    HitButton(Buttons::B);
    EXPECT_EQ(TakeNotes(), "buy dismissed");
}

TEST_F(ShopPopups, ABoxIsPaidForOnlyAfterYes) {
    const int price = ProfileRoot::Items().GetPrice(ItemKind::Cars);
    // Three prices leave enough for a second purchase, so a double tap that paid twice would end
    // at one price and not at two.
    SetGems(3 * price);
    ItemPurchaseFlow flow(false, 0, 0);
    flow.Attach();
    flow.Start(ItemKind::Cars);
    HitKey(Keys::Escape);
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 3 * price);

    Note(ProfileRoot::Items().ItemUsed, "used");
    flow.Start(ItemKind::Cars);
    const UiElement& buy = *playtest::Find("Buy");
    Tap(buy);
    // The first tap already opens the album, so the second is aimed at a button that no longer has
    // the input.
    EXPECT_TRUE(dynamic_cast<DragPiecesPopup*>(EngineServices::UiHost->GetInputRoot()));
    Tap(buy);
    EXPECT_EQ(TakeNotes(), "used");
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 2 * price);
}

// The popup of awards that the album opens closes at once when there is none. Its opener must then be closed
// once, on every box and not only the first.
TEST_F(ShopPopups, EachBoxOpenedClosesItsAlbumOnce) {
    const int price = ProfileRoot::Items().GetPrice(ItemKind::Cars);
    SetGems(2 * price);
    ItemPurchaseFlow flow(false, 0, 0);
    flow.Attach();
    DragPiecesPopup* album = nullptr;
    for (int box = 0; box < 2; ++box) {
        flow.Start(ItemKind::Cars);
        Tap(*playtest::Find("Buy"));
        auto* shown = dynamic_cast<DragPiecesPopup*>(EngineServices::UiHost->GetInputRoot());
        ASSERT_TRUE(shown);
        // Subscribed in the first round only, because the flow shows the same album popup for each
        // box. Subscribing again would note "closed" twice for one closing.
        if (!album) Note(shown->Closed, "closed");
        album = shown;
        Tap(*playtest::Find("Done"));
        EXPECT_EQ(TakeNotes(), "closed") << "box " << box;
        EXPECT_FALSE(dynamic_cast<DragPiecesPopup*>(EngineServices::UiHost->GetInputRoot()));
    }
    flow.Detach();
    flow.Release();
}

TEST_F(ShopPopups, TheBoxOfferAnswersAController) {
    const int price = ProfileRoot::Items().GetPrice(ItemKind::Cars);
    // Exactly one price: B declines and leaves it whole, A buys and brings it to 0.
    SetGems(price);
    ItemPurchaseFlow flow(false, 0, 0);
    flow.Attach();
    Note(ProfileRoot::Items().ItemUsed, "used");
    PlugInController();
    flow.Start(ItemKind::Cars);
    HitButton(Buttons::B);
    EXPECT_EQ(Wallet::Instance->GetSecondary(), price);
    flow.Start(ItemKind::Cars);
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "used");
    EXPECT_EQ(Wallet::Instance->GetSecondary(), 0);
    flow.Detach();
    flow.Release();
}

TEST_F(ShopPopups, ChoosingACarLeavesTheScreenButWinningOneDoesNot) {
    const auto screen = layer->Add<CarSelectScreen>();
    screen->LoadContent();
    screen->Show();
    Note(screen->CloseRequested, "close");
    const auto& rows = screen->GetChild<ScrollList>("Cars")->GetItems();
    SetGems(GameManager::Instance->GetSpendCost());

    // In the first row the second child leads to the prize pick, while the first child, tapped at
    // the end, chooses a car.
    Tap(*rows[0]->GetChildren()[1]);
    Tap("Pay");
    Wait(700);
    Tap(*FindCarCard());
    Wait(1200);
    HitKey(Keys::Escape);
    // Winning a car changes the selection too, but that change must not be taken for a choice made
    // on this screen.
    EXPECT_EQ(TakeNotes(), "");
    Tap(*rows[0]->GetChildren()[0]);
    EXPECT_EQ(TakeNotes(), "close");
    screen->UnloadContent();
}

TEST_F(ShopPopups, TheBalancesSitInTheHeaderAndScrollTheirCardsIntoView) {
    const auto screen = layer->Add<StoreItemScreen>();
    screen->Show();
    for (const char* balance : {"Coins", "Gems"})
        EXPECT_LE(screen->FindDirectChild(balance)->GetBottom(), screen->GetHeaderHeight()) << balance;
    PlugInController();
    for (int i = 0; i < 3; ++i) HitButton(Buttons::DPadRight);
    // An update with no time passing brings the scroll position up to date before the card's place
    // is measured.
    screen->Update({});
    const UiElement& card = *EngineServices::UiHost->GetFocusManager().GetFocused();
    EXPECT_EQ(card.GetName(), "Coins4");
    EXPECT_LE(card.ToGlobal(card.GetSize()).x, ScreenSize().x);

    // The plus on the coin balance leads back to the first coin pack, wherever the strip was.
    const auto strip = screen->GetChild<ScrollList>("Packs");
    // Two screen widths along, the first packs lie far off the left edge, so only the tap can
    // bring them back.
    strip->SetScrollPosition(-2 * ScreenSize().x);
    Tap("Coins");
    screen->Update({});
    // The first coin pack is item 1; item 0 is where the gem balance leads.
    const UiElement& first = *strip->GetItems().at(1);
    EXPECT_EQ(first.GetName(), "Coins1");
    EXPECT_GE(first.ToGlobal({}).x, 0);
    EXPECT_LE(first.ToGlobal(first.GetSize()).x, ScreenSize().x);

    // And the gem balance to the gems.
    strip->SetScrollPosition(-2 * ScreenSize().x);
    Tap(*screen->FindDirectChild("Gems"));
    EXPECT_GE(strip->GetItems().front()->ToGlobal({}).x, 0);
}

}  // namespace

}  // namespace game
