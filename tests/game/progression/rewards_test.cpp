/*
 * Follows rewards from the moment they are earned until they are in the save: the daily bonus, the
 * calendar, goals, prize boxes and the reward objects themselves. Many cases move the clock,
 * restart or crash the game and then check that nothing is paid twice or lost. Goals advance
 * through reports to the GoalManager, or through visitors passed to Accept, and leave the list
 * when claimed. After a restart the parts are fetched again through ProfileRoot, because the state
 * has to come from the save and not from objects held earlier.
 */
#include <algorithm>
#include <limits>

#include "engine/content/content_format.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/progression/goals/progress_visitors.hpp"
#include "progression_fixture.hpp"

namespace game {
namespace {

class Rewards : public Progression {};

TEST_F(Rewards, TheBonusPaysOnceADayWhateverTheClockDoes) {
    // Mimics one visit: refresh the bonus, make its level the current one and claim. A refused
    // claim counts as 0, so pay and refusal can be compared alike.
    const auto play = [] {
        ProfileRoot::Bonus().Refresh();
        Manager().SetCurrentLevel(ProfileRoot::Bonus().GetBonusLevel());
        return ProfileRoot::Bonus().TryClaim().value_or(0);
    };
    calendar.Set(DateTime(2025, 6, 30, 23, 59));
    EXPECT_EQ(play(), 1000);
    EXPECT_EQ(play(), 0);
    Restart();
    EXPECT_EQ(play(), 0);
    // Two minutes after the first claim but on a new date, so the bonus pays again: the calendar
    // day counts, not a span of 24 hours.
    calendar.Set(DateTime(2025, 7, 1, 0, 1));
    EXPECT_EQ(play(), 1200);
    // Going back to a date before the last claim pays nothing, and returning to 1 July does not
    // open that day a second time.
    calendar.Set(DateTime(2025, 6, 20));
    EXPECT_EQ(play(), 0);
    calendar.Set(DateTime(2025, 7, 1, 12));
    EXPECT_EQ(play(), 0);
}

TEST_F(Rewards, TheCalendarStepsOnlyAfterAClaimAndStartsAgainEachMonth) {
    // Each row gives a visit, the expected index, whether that entry is already claimed and
    // whether to claim it now. The index stays at 1 from 28 to 30 January because nothing was
    // claimed in between. It also stays, still claimed, when the clock goes back to the 2nd. It
    // moves to 2 on the 31st and returns to 0 in February.
    const struct {
        DateTime day;
        int index;
        bool claimed;
        bool thenClaim;
    } visits[] = {
        {{2025, 1, 27}, 0, false, true},  {{2025, 1, 27, 23}, 0, true, false},
        {{2025, 1, 28}, 1, false, false}, {{2025, 1, 30}, 1, false, true},
        {{2025, 1, 2}, 1, true, false},   {{2025, 1, 31}, 2, false, true},
        {{2025, 2, 1}, 0, false, false},
    };
    for (const auto& visit : visits) {
        calendar.Set(visit.day);
        // Restarting before every visit means that the index and the claimed flag can only carry
        // over through the save. The calendar is fetched afterwards for the same reason.
        Restart();
        DailyRewardCalendar& rewards = ProfileRoot::Calendar();
        rewards.Refresh();
        EXPECT_EQ(rewards.GetIndex(), visit.index) << visit.day.ToString();
        EXPECT_EQ(rewards.GetCurrentFlags(), visit.claimed) << visit.day.ToString();
        if (visit.thenClaim) rewards.ClaimEntry(*rewards.GetCurrent());
    }
    EXPECT_EQ(ProfileRoot::Calendar().GetRewards().size(), 28u);
    // What the three claims of the table, at indexes 0, 1 and 2, add up to.
    EXPECT_EQ(ProfileRoot::Items().GetCount(ItemKind::Mixed), 1);
    EXPECT_EQ(Purse().GetSecondary(), 1);
    EXPECT_EQ(Purse().GetPrimary(), 3000);
}

TEST_F(Rewards, AGoalPaysOnceEvenIfTheGameIsKilledRightAfter) {
    ProfileRoot::Goals().ActivateAll();
    Purse().AddPrimary(70000);
    const auto goal = FindGoal<PayCoinsGoal>();
    ProfileRoot::Goals().Claim(*goal);
    // The local pointer keeps the goal alive after it has left the list, so the second claim gets
    // a valid object and must do nothing. One payment of 30000 leaves 40000 of the 70000, with one
    // gem and one completed goal.
    ProfileRoot::Goals().Claim(*goal);
    Crash();

    // The dearer one is left, and can no longer be afforded.
    EXPECT_EQ(FindGoal<PayCoinsGoal>()->GetAmount(), 60000);
    EXPECT_FALSE(FindGoal<PayCoinsGoal>()->IsCompleted());
    EXPECT_EQ(Purse().GetPrimary(), 40000);
    EXPECT_EQ(Purse().GetSecondary(), 1);
    EXPECT_EQ(Manager().GetPlayerStats().goalsCompleted, 1);
}

TEST_F(Rewards, EveryGoalOfThePoolLeadsToAnOpenLevelAndCanBeCompleted) {
    GoalManager& goals = ProfileRoot::Goals();
    goals.ActivateAll();
    const Subscription pursued = goals.LevelRequested.Subscribe(
        [](int level) { EXPECT_TRUE(ProfileRoot::Levels().IsLevelPlayable(level)) << level; });
    // The check sits in the callback, so it covers the goals whose pursuit asks for a level.
    for (const auto& goal : goals.GetActiveGoals()) goals.Pursue(*goal);

    // Enough for both goals that cost coins, 30000 and 60000, which is why the purse ends at
    // exactly 0.
    Purse().AddPrimary(90000);
    ProfileRoot::Items().Add(ItemKind::Cars, 1);
    EXPECT_TRUE(ProfileRoot::Items().TryUse(ItemKind::Cars));
    // Class and colour repeat every 6 and 10 contacts, so the pairs repeat after 30, and 60
    // contacts go through them twice.
    for (int parked = 0; parked < 60; ++parked)
        goals.ReportContact({"any", true, VehicleClass(parked % 6), VehicleColor(parked % 10)});
    // Each report carries the running total of the run, not one more coin, so it counts up from 1
    // to 12.
    for (int coin = 1; coin <= 12; ++coin) goals.ReportRunPickups(coin);
    goals.ResetRun();
    Manager().GetSettings().throttleControl = ThrottleControl::Pedals;
    for (int level = 1; level <= 300; ++level) {
        // The level and the control scheme are set before the report, since goals may depend on
        // either. The remainder by 3 takes the schemes in turn: level 1 gives 1, level 2 gives 2
        // and level 3 gives 0.
        Manager().SetCurrentLevel(level);
        Manager().GetSettings().controlScheme = ControlScheme(level % 3);
        goals.ReportLevelCompleted(Finished(true));
        // Tried on every level and accepted where the bonus allows it. The amount returned is not
        // added to the purse, so the final balance is unaffected.
        ProfileRoot::Bonus().TryClaim();
    }

    EXPECT_FALSE(FindGoal<FinalGoal>()->IsCompleted());
    // Loops over a copy, because Claim removes goals from the live list. The final goal is still
    // open before the loop and must be complete when its turn comes, so it has to stand after the
    // goals it waits for.
    for (const auto& goal : GoalManager::Goals(goals.GetActiveGoals())) {
        EXPECT_TRUE(goal->IsCompleted()) << goal->GetDescription();
        goals.Claim(*goal);
    }
    EXPECT_TRUE(goals.GetActiveGoals().empty());
    EXPECT_EQ(Purse().GetPrimary(), 0);
}

TEST_F(Rewards, CoinsOfTwoRunsDoNotAddUpAndANewDayBringsNewGoals) {
    GoalManager& goals = ProfileRoot::Goals();
    goals.ActivateAll();
    // The run is reset after each round of 8. In the case above, 12 in one run complete every
    // goal, so the two rounds would suffice if their 16 coins were added together.
    for (int run = 0; run < 2; ++run, goals.ResetRun()) {
        for (int coin = 1; coin <= 8; ++coin) goals.ReportRunPickups(coin);
    }
    EXPECT_FALSE(FindGoal<PickupsInRunGoal>()->IsCompleted());

    calendar.Set(DateTime(2025, 6, 13, 23, 59));  // a Friday
    goals.RefreshIfDue();
    const GoalManager::Goals friday = goals.GetActiveGoals();
    goals.RefreshIfDue();
    // Compares shared pointers, so the second refresh of the day must leave the same objects in
    // place, not merely equal goals. The extra 1 in the sizes is the final goal.
    EXPECT_EQ(goals.GetActiveGoals(), friday);
    EXPECT_EQ(friday.size(), 3u + 1);
    // Moves from 23:59 on Friday to 00:01 on Saturday, where five goals are dealt instead of
    // three.
    calendar.Advance(TimeSpan::FromMinutes(2));
    goals.RefreshIfDue();
    EXPECT_EQ(goals.GetActiveGoals().size(), 5u + 1);

    // Neither a restart nor a clock set back deals new goals, which could be claimed again.
    const Json dealt = Export()["goals.active"];
    // The restart creates new goal objects, so from here on the exported lists are compared and
    // not the pointers.
    Restart();
    ProfileRoot::Goals().RefreshIfDue();
    EXPECT_EQ(Export()["goals.active"], dealt);
    calendar.Set(DateTime(2025, 6, 12, 12));
    ProfileRoot::Goals().RefreshIfDue();
    EXPECT_EQ(Export()["goals.active"], dealt);
}

// Returns null if no active goal has that choice. The cast comes first because the list mixes
// classes, and only a ControlSettingGoal has a choice to compare.
std::shared_ptr<ControlSettingGoal> FindSettingGoal(ControlSettingChoice choice) {
    for (const auto& goal : ProfileRoot::Goals().GetActiveGoals()) {
        auto setting = std::dynamic_pointer_cast<ControlSettingGoal>(goal);
        if (setting && setting->GetChoice() == choice) return setting;
    }
    return nullptr;
}

int CountTiltGoals() {
    return static_cast<int>(
        std::ranges::count_if(ProfileRoot::Goals().GetActiveGoals(), [](const auto& goal) {
            const auto* setting = dynamic_cast<const ControlSettingGoal*>(goal.get());
            return setting && setting->GetChoice() == ControlSettingChoice::Tilt;
        }));
}

TEST_F(Rewards, WithoutATiltSensorNoGoalAsksForTiltSteering) {
    GoalManager& goals = ProfileRoot::Goals();
    // The sensor has to be announced before ActivateAll, which decides then whether the tilt goal
    // belongs in the list: 26 goals besides the final one with a sensor, 25 without.
    platform.GetInput().SendAccelerometerPresent(true);
    goals.ActivateAll();
    EXPECT_EQ(CountTiltGoals(), 1);
    EXPECT_EQ(goals.GetActiveGoals().size(), 26u + 1);

    Manager().GetSettings().controlScheme = ControlScheme::Tilt;
    // Even an imperfect finish counts, but only for the scheme in use, so the wheel goal stays
    // open.
    goals.ReportLevelCompleted(Finished(false));
    EXPECT_TRUE(FindSettingGoal(ControlSettingChoice::Tilt)->IsCompleted());
    EXPECT_FALSE(FindSettingGoal(ControlSettingChoice::Wheel)->IsCompleted());

    platform.GetInput().SendAccelerometerPresent(false);
    goals.ActivateAll();
    EXPECT_EQ(CountTiltGoals(), 0);
    EXPECT_EQ(goals.GetActiveGoals().size(), 25u + 1);
    // Tilting chosen elsewhere drives with the wheel here, and counts as the wheel.
    goals.ReportLevelCompleted(Finished(false));
    EXPECT_TRUE(FindSettingGoal(ControlSettingChoice::Wheel)->IsCompleted());
    // The daily draw is random, so one day without a tilt goal would prove little; twenty days are
    // drawn, each with its own check.
    for (int day = 0; day < 20; ++day, NextDay()) {
        goals.RefreshIfDue();
        ASSERT_EQ(CountTiltGoals(), 0) << "day " << day;
    }
}

TEST_F(Rewards, ATiltGoalSavedOnAMachineWithASensorMakesWayForAnotherOnTheSameDay) {
    platform.GetInput().SendAccelerometerPresent(true);
    // Must come before ActivateAll: with the day's draw marked as done, the later refresh swaps
    // out the unsuitable goal only, where a fresh draw would replace the whole list.
    ProfileRoot::Goals().RefreshIfDue();  // today's draw is done
    ProfileRoot::Goals().ActivateAll();
    // Two goals claimed leave room for others.
    Purse().AddPrimary(90000);
    ProfileRoot::Goals().Claim(*FindGoal<PayCoinsGoal>());
    ProfileRoot::Goals().Claim(*FindGoal<PayCoinsGoal>());
    const std::size_t count = ProfileRoot::Goals().GetActiveGoals().size();
    Restart();
    // Sent after the restart and before the refresh, so the loaded list still holds the tilt goal
    // at the moment the sensor is found missing.
    platform.GetInput().SendAccelerometerPresent(false);
    ASSERT_EQ(CountTiltGoals(), 1) << "the save brings it";
    const Json before = Export()["goals.active"];

    ProfileRoot::Goals().RefreshIfDue();
    EXPECT_EQ(CountTiltGoals(), 0);
    ASSERT_EQ(ProfileRoot::Goals().GetActiveGoals().size(), count) << "the day's last goal counts the same";
    EXPECT_TRUE(FindGoal<PayCoinsGoal>()) << "in its place comes one that was not listed";
    const Json after = Export()["goals.active"];
    int kept = 0;
    // Entries are compared under the same key, so a goal that remained but changed its place would
    // not be counted. One replacement gives count - 1 matches.
    for (const auto& [index, goal] : before.items()) kept += after[index] == goal ? 1 : 0;
    EXPECT_EQ(kept, static_cast<int>(count) - 1) << "the others stay as they were";
    Restart();
    EXPECT_EQ(CountTiltGoals(), 0) << "the change was saved";

    // Where every other goal is listed already, it only goes, and the last goal can still be met.
    platform.GetInput().SendAccelerometerPresent(true);
    // Fills the list with all goals again, so that no unlisted one is left to take the place of
    // the tilt goal, and the list shrinks from 26 to 25 besides the final goal.
    ProfileRoot::Goals().ActivateAll();
    platform.GetInput().SendAccelerometerPresent(false);
    ProfileRoot::Goals().RefreshIfDue();
    EXPECT_EQ(CountTiltGoals(), 0);
    EXPECT_EQ(ProfileRoot::Goals().GetActiveGoals().size(), 25u + 1);
}

TEST_F(Rewards, ABoxAndItsPriceReachTheSaveTogether) {
    int missing = 0;
    const Subscription shortfall =
        ProfileRoot::Items().CurrencyShortfall.Subscribe([&](int amount) { missing = amount; });
    // The box is filled and claimed inside the event, and so during the purchase. Subscribing
    // later would leave the purchase without contents.
    const Subscription opened = ProfileRoot::Items().ItemUsed.Subscribe([](ItemKind kind) {
        PrizeBox box(ToPrizeBoxType(kind));
        box.Fill();
        box.ClaimAll();
    });
    Purse().AddSecondary(4);
    // With 4 gems the first box can be paid for and leaves 1. The price is therefore 3, and the
    // second attempt reports 3 - 1 = 2 missing, takes nothing and opens nothing. After the crash
    // both the spent gems and the four pieces of the one box must be there.
    ProfileRoot::Items().BuyAndUse(ItemKind::Mixed);
    ProfileRoot::Items().BuyAndUse(ItemKind::Mixed);
    Crash();

    EXPECT_EQ(missing, 2);
    EXPECT_EQ(Purse().GetSecondary(), 1);
    EXPECT_EQ(std::ranges::count_if(ProfileRoot::Items().GetPieces(), &Prize::IsOwned), 4);
}

TEST_F(Rewards, TheGoalsScreenDecidesWhetherAGoalMayBeClaimed) {
    ProfileRoot::Goals().ActivateAll();
    const auto goal = FindGoal<PayCoinsGoal>();
    ASSERT_FALSE(goal->IsCompleted());
    // Claim does not look at IsCompleted. With an empty purse the price drives the balance below
    // zero, so the caller has to ask before claiming.
    ProfileRoot::Goals().Claim(*goal);

    // Claimed all the same: the reward is paid, the price is spent and the goal is gone.
    EXPECT_EQ(Purse().GetPrimary(), -goal->GetAmount());
    EXPECT_EQ(Purse().GetSecondary(), goal->GetReward().GetAmount());
    // Another goal of the same class is still listed, so the identity of the object is compared
    // rather than its presence.
    EXPECT_EQ(FindGoal<PayCoinsGoal>().get() != goal.get(), true);
    EXPECT_EQ(Manager().GetPlayerStats().goalsCompleted, 1);
}

TEST_F(Rewards, OneTrailerOrNoneGivesGemsAndMoreGiveABox) {
    for (const int target : {0, 1, 2, 3}) {
        MarkedObjectsGoal goal(target);
        // The reward changes between 1 and 2: targets 0 and 1 give two gems, 2 and 3 give one box.
        // The JSON round trip below must arrive at the same kind.
        const bool gems = target < 2;
        EXPECT_EQ(goal.GetReward().GetKind(), gems ? RewardKind::Secondary : RewardKind::Item) << target;
        EXPECT_EQ(goal.GetReward().GetAmount(), gems ? 2 : 1) << target;
        if (target == 0) continue;  // a save never holds it
        const auto read = GoalCondition::Restore(goal.ToJson());
        EXPECT_EQ(read->GetReward().GetKind(), goal.GetReward().GetKind()) << target;
    }
}

TEST_F(Rewards, ABoxFromStockIsSavedWithTheNextSave) {
    ProfileRoot::Items().Add(ItemKind::Signs, 2);
    // Saves the stock of 2. Using a box lowers it to 1 in memory without a save, so the crash
    // brings back 2, unlike the purchase through BuyAndUse, which is stored at once.
    Manager().Save("test");
    int used = 0;
    const Subscription opened = ProfileRoot::Items().ItemUsed.Subscribe([&](ItemKind) { ++used; });
    ASSERT_TRUE(ProfileRoot::Items().TryUse(ItemKind::Signs));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(ProfileRoot::Items().GetCount(ItemKind::Signs), 1);
    Crash();
    EXPECT_EQ(ProfileRoot::Items().GetCount(ItemKind::Signs), 2);
}

TEST_F(Rewards, AClonedRewardIsAnUnclaimedCopyOfTheSameClass) {
    CarCatalogEntry& car = *ProfileRoot::Cars().GetEntries()[4];
    const std::vector<std::shared_ptr<Reward>> rewards = {
        std::make_shared<CoinsReward>(10),   std::make_shared<SecondaryReward>(20),
        std::make_shared<CounterAReward>(3), std::make_shared<ItemReward>(2, ItemKind::Cars),
        std::make_shared<CounterBReward>(4), std::make_shared<CarReward>(car),
    };
    for (const auto& reward : rewards) {
        // Marked as claimed first, so that the clone's unclaimed state shows the flag is
        // deliberately not carried over.
        reward->SetClaimed(true);
        const std::shared_ptr<Reward> empty = reward->CreateInstance();
        // Compares the dynamic classes behind the base pointers; a base class that made the copy
        // would lose what the derived class adds.
        EXPECT_EQ(typeid(*empty), typeid(*reward));
        EXPECT_EQ(empty->GetAmount(), 0);

        const std::shared_ptr<Reward> clone = reward->Clone();
        EXPECT_EQ(typeid(*clone), typeid(*reward));
        EXPECT_EQ(clone->GetKind(), reward->GetKind());
        EXPECT_EQ(clone->GetAmount(), reward->GetAmount());
        EXPECT_EQ(clone->GetIcon(), reward->GetIcon());
        EXPECT_FALSE(clone->IsClaimed());
    }
    ItemReward box(0, ItemKind::Mixed);
    // CopyTo overwrites an existing reward, kind as well as amount: the empty Mixed box becomes
    // two Cars boxes.
    rewards[3]->CopyTo(box);
    EXPECT_EQ(box.GetItemKind(), ItemKind::Cars);
    EXPECT_EQ(box.GetAmount(), 2);
    // The clone refers to the same catalog entry, so a car claimed through it is the player's car
    // and not a duplicate.
    EXPECT_EQ(&std::static_pointer_cast<CarReward>(rewards[5]->Clone())->GetCar(), &car);
}

TEST_F(Rewards, VisitorsCarryTheReportsTheyAreGiven) {
    UseItemGoal any(ItemKind::Any, 1);
    UseItemGoal signs(ItemKind::Signs, 1);
    ItemUseVisitor unknown;
    EXPECT_FALSE(unknown.GetItemKind());
    // A visitor without a kind satisfies the goal that takes any item but not the one bound to
    // Signs. The same visitor completes that goal as soon as its kind is set.
    any.Accept(unknown);
    signs.Accept(unknown);
    EXPECT_TRUE(any.IsCompleted());
    EXPECT_FALSE(signs.IsCompleted()) << "no kind was reported";
    unknown.SetItemKind(ItemKind::Signs);
    signs.Accept(unknown);
    EXPECT_TRUE(signs.IsCompleted());

    // The goal is tied to level 40, so that level is made current before the results are built.
    // The plain finish then fails only for want of the perfect flag.
    Manager().SetCurrentLevel(40);
    PerfectLevelGoal perfect(40, 1);
    LevelCompletionVisitor plain(Finished(false));
    perfect.Accept(plain);
    EXPECT_FALSE(perfect.IsCompleted());
    LevelCompletionVisitor best(Finished(true));
    EXPECT_TRUE(best.GetResult().IsPerfect());
    perfect.Accept(best);
    EXPECT_TRUE(perfect.IsCompleted());

    AmountGoal amount(10, 1);
    AmountProgressVisitor amounts(2);
    amounts.SetAmount(4);
    EXPECT_EQ(amounts.GetAmount(), 4);
    // The setter replaced the amount of 2 given at construction, so the goal receives 4 and not 6.
    amount.Accept(amounts);
    EXPECT_EQ(amount.GetCount(), 4);
    PickupProgressVisitor pickups(1);
    pickups.SetPickupsInRun(3);
    EXPECT_EQ(pickups.GetPickupsInRun(), 3);
    ContactProgressVisitor contacts({"van", false, VehicleClass::Van, VehicleColor::Red});
    contacts.SetContact({"bus", true, VehicleClass::Van, VehicleColor::Red});
    EXPECT_EQ(contacts.GetContact().name, "bus");
}

TEST_F(Rewards, ABoxIsNamedAfterItsTypeAndDrawsFromItsTheme) {
    const std::pair<PrizeBoxType, const char*> boxes[] = {
        {PrizeBoxType::Mixed, "item_box_mixed"},       {PrizeBoxType::Signs, "item_box_signs"},
        {PrizeBoxType::Cars, "item_box_cars"},         {PrizeBoxType::Workers, "item_box_workers"},
        {PrizeBoxType::Journeys, "item_box_journeys"}, {PrizeBoxType::Postcards, "item_box_postcards"},
    };
    for (const auto& [type, name] : boxes) {
        const PrizeBox box(type);
        EXPECT_EQ(box.GetType(), type);
        EXPECT_EQ(box.GetName(), name);
        // The box type serves as an index into kItemKinds, so both lists must keep the same order;
        // a kind inserted into just one of them would pair boxes with the wrong items.
        EXPECT_EQ(ToPrizeBoxType(kItemKinds[static_cast<std::size_t>(type)]), type);
    }
    EXPECT_EQ(PrizeBox(PrizeBoxType::Mixed).GetCategory(), PieceCategory::AnyPiece);
    EXPECT_EQ(PrizeBox(PrizeBoxType::Postcards).GetCategory(), PieceCategory::Postcards);
    // A type outside the known values falls back to drawing from all pieces.
    EXPECT_EQ(PrizeBox(static_cast<PrizeBoxType>(9)).GetCategory(), PieceCategory::AnyPiece);
}

TEST_F(Rewards, GoalsOfLevelsKeepTheirNumbersUnderKeysOfTheirOwn) {
    CompleteLevelsGoal levels(4, 3);
    levels.SetCount(2);
    AmountGoal amount(6, 1);
    amount.SetCount(5);
    const Json writtenLevels = levels.ToJson();
    const Json writtenAmount = amount.ToJson();
    // This goal stores its numbers under other keys than AmountGoal does. A reader that expects
    // the common names would find nothing, so the round trip below checks that both numbers
    // return.
    EXPECT_FALSE(writtenLevels.contains("count"));
    EXPECT_FALSE(writtenLevels.contains("target"));
    EXPECT_TRUE(writtenAmount.contains("count"));
    EXPECT_TRUE(writtenAmount.contains("target"));

    const auto read = std::dynamic_pointer_cast<CompleteLevelsGoal>(GoalCondition::Restore(writtenLevels));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->GetTarget(), 4);
    EXPECT_EQ(read->GetProgressText(), "2 / 4");
    EXPECT_FALSE(read->IsCompleted());
    LevelCompletionVisitor finished(Finished(false));
    // The count goes from the restored 2 to 3 and then to the target of 4. The same visitor may be
    // counted repeatedly, and the third visit leaves the count at 4.
    read->Accept(finished);
    read->Accept(finished);
    EXPECT_TRUE(read->IsCompleted());
    read->Accept(finished);
    EXPECT_EQ(read->GetCount(), 4);
}

TEST_F(Rewards, AFewGoalsSayTheSameInEveryLanguage) {
    LocalizationManager& localization = *EngineServices::LocalizationManager;
    // The strings must be loaded before the language can be found and selected; the goals below
    // are built only after German is active.
    localization.LoadStrings(engine::format::strings::kPath, 0);
    const std::optional<int> german = localization.FindLanguage("de");
    ASSERT_TRUE(german);
    localization.SetLanguage(*german);
    EXPECT_EQ(AmountGoal(3, 1).GetDescription(), "Win back 3 lives");
    EXPECT_EQ(DailyBonusGoal(1).GetDescription(), "Finish today's bonus level");
    EXPECT_EQ(NamedObjectGoal().GetDescription(), "Park a white caravan");
    EXPECT_EQ(MarkedObjectsGoal(1).GetDescription(), "Park a trailer");
    EXPECT_EQ(FinalGoal(1).GetDescription(), "Claim all of today's goals");
    // The same class has both sorts of text: a target of 1 uses a fixed English sentence, while a
    // target of 3 goes through the translation.
    EXPECT_NE(MarkedObjectsGoal(3).GetDescription(), "Park 3 trailers") << "the others are translated";
}

TEST_F(Rewards, BalancesStopAtTheLargestInteger) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    for (int time = 0; time < 2; ++time) {
        // The first round reaches the maximum and the second would overflow an int, so the
        // balances must stop there instead of wrapping. Each round makes new rewards, so none has
        // been claimed before.
        CoinsReward(kLargest).Claim();
        CounterAReward(kLargest).Claim();
    }
    EXPECT_EQ(Purse().GetPrimary(), kLargest);
    EXPECT_EQ(Manager().GetFreeUseCount(), kLargest);
}

}  // namespace
}  // namespace game
