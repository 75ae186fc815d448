#pragma once

#include <memory>
#include <vector>

#include "base/date_time.hpp"
#include "game/core/save/persistable.hpp"
#include "game/progression/rewards/reward.hpp"

namespace game {

/// A reward for each day of the month, claimed in order and at most one a day.
/// A day without a claim skips nothing; a new month starts again at the first.
class DailyRewardCalendar final : public IPersistable {
public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    DailyRewardCalendar();

    /// Raised when a refresh found a new day.
    Event<> Changed;

    const Rewards& GetRewards() const { return rewards_; }
    int GetIndex() const { return index_; }
    const std::shared_ptr<Reward>& GetCurrent() const { return rewards_[index_]; }
    /// Whether the current reward has been claimed.
    bool GetCurrentFlags() const { return GetCurrent()->IsClaimed(); }
    bool IsCurrent(const Reward& reward) const { return &reward == GetCurrent().get(); }
    /// Copies of the rewards after the current one, going round to the first after the last.
    Rewards GetUpcoming(int count) const;
    Rewards GetClaimed() const;

    /// Makes the list for the present month.
    void Build();
    /// Moves on if a new day has begun.
    void Refresh();
    /// Checks nothing and does not save: the caller does both.
    void ClaimEntry(Reward& reward) { reward.Claim(); }
    void ResetProgress();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    int GetLastIndex() const { return static_cast<int>(rewards_.size()) - 1; }

    Rewards rewards_;
    DateTime date_;
    int index_ = 0;
};

}  // namespace game
