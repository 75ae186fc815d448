/*
 * Steps through a month's list of rewards and packs the progress into one saved number. Build
 * makes the list, Refresh and Read set the position in it, and Write stores the date, the index
 * and the claimed flag together. The list must be built before the other methods run, because they
 * index into it.
 */
#include "game/progression/daily/daily_reward_calendar.hpp"

#include <algorithm>
#include <iterator>

#include "game/core/save/key_value_writer.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/progression/daily/new_day.hpp"

namespace game {
namespace {

/// The month is six rounds of five days, each round richer than the one before, and one last day.
constexpr struct Round {
    int items, secondary, coins, counters;
} kRounds[] = {{1, 1, 3000, 3},   {1, 2, 6000, 6},   {2, 3, 9000, 9},
               {2, 4, 12000, 12}, {3, 6, 15000, 15}, {4, 10, 20000, 20}};
constexpr int kItemsOnLastDay = 5;

// The whole state is one number. The ticks of a midnight are a multiple of 64, which leaves six bits free.
constexpr const char* kStateKey = "calendar.state";
// Index 6 with its reward claimed is stored as 6 << 1 | 1 = 13 in the low six bits. The five index
// bits hold 0 to 31, enough for the highest index, 30.
constexpr std::int64_t kClaimedBit = 0b000001;
constexpr std::int64_t kIndexBits = 0b111110;

}  // namespace

DailyRewardCalendar::DailyRewardCalendar() {
    Build();
    Read(NullKeyValueStore::Instance);
}

DailyRewardCalendar::Rewards DailyRewardCalendar::GetUpcoming(int count) const {
    Rewards upcoming;
    // With 31 rewards, index 29 and a count of 3, this copies entries 30, 0 and 1.
    for (int ahead = 1; ahead <= count; ++ahead)
        upcoming.push_back(rewards_[(index_ + ahead) % rewards_.size()]->Clone());
    return upcoming;
}

DailyRewardCalendar::Rewards DailyRewardCalendar::GetClaimed() const {
    Rewards claimed;
    std::ranges::copy_if(rewards_, std::back_inserter(claimed), &Reward::IsClaimed);
    return claimed;
}

void DailyRewardCalendar::Build() {
    rewards_.clear();
    for (const Round& round : kRounds) {
        rewards_.push_back(std::make_shared<ItemReward>(round.items, ItemKind::Mixed));
        rewards_.push_back(std::make_shared<SecondaryReward>(round.secondary));
        rewards_.push_back(std::make_shared<CoinsReward>(round.coins));
        rewards_.push_back(std::make_shared<CounterAReward>(round.counters));
        rewards_.push_back(std::make_shared<CounterBReward>(round.counters));
    }
    rewards_.push_back(std::make_shared<ItemReward>(kItemsOnLastDay, ItemKind::Mixed));

    const DateTime today = Calendar::Today();
    // The full list has 31 entries. A month of 28 days drops the last three and so ends on the
    // 20000 coins.
    rewards_.resize(DateTime::DaysInMonth(today.GetYear(), today.GetMonth()));
    index_ = std::min(index_, GetLastIndex());
}

void DailyRewardCalendar::Refresh() {
    if (!IsNewDaySince(date_)) return;
    const DateTime today = Calendar::Today();
    if (date_.GetMonth() != today.GetMonth()) {
        ResetProgress();
        Build();
    } else if (GetCurrentFlags()) {
        // An unclaimed reward keeps its place for the next day. Once the last one is claimed, the
        // index stays there until the month changes.
        index_ = std::min(index_ + 1, GetLastIndex());
    }
    date_ = today;
    Changed.Raise();
}

void DailyRewardCalendar::ResetProgress() {
    index_ = 0;
    for (const auto& reward : rewards_) reward->SetClaimed(false);
}

void DailyRewardCalendar::Write(IKeyValueWriter&, IKeyValueWriter& userWriter) {
    userWriter.SetInt64(kStateKey, date_.GetTicks() | index_ << 1 | (GetCurrentFlags() ? kClaimedBit : 0));
}

void DailyRewardCalendar::Read(IKeyValueReader& reader) {
    std::int64_t state = 0;
    reader.TryGetInt64(kStateKey, state, 0);

    ResetProgress();
    index_ = std::min(static_cast<int>((state & kIndexBits) >> 1), GetLastIndex());
    // The index moves on only past a claimed reward, so those before it count as claimed and need
    // no bits of their own.
    for (int day = 0; day < index_; ++day) rewards_[day]->SetClaimed(true);
    GetCurrent()->SetClaimed((state & kClaimedBit) != 0);
    // The index and claimed bits are still in the ticks here; GetDate drops them along with the
    // time of day. The mask clears the sign bit.
    date_ = DateTime::FromTicks(state & INT64_MAX).GetDate();
}

}  // namespace game
