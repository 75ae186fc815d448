#pragma once

#include <string>

#include "game/prelude.hpp"

namespace game {

enum class UnlockKind { Rank = 0, CompletedLevels = 1, BonusStreak = 2 };

/// A threshold on one measure of the player's progress.
class UnlockRequirement {
public:
    virtual ~UnlockRequirement() = default;

    UnlockKind GetKind() const { return kind_; }
    const std::string& GetName() const { return name_; }
    int GetThreshold() const { return threshold_; }
    bool IsReached() const { return reached_; }

    /// Becomes reached if `value` is enough, and answers whether it is. It never goes back.
    bool Test(int value);
    /// Follows `value` both ways.
    bool Evaluate(int value) { return reached_ = value >= threshold_; }

    // Both translated.
    virtual std::string GetText() const = 0;
    virtual std::string GetProgressText() const = 0;

protected:
    UnlockRequirement(UnlockKind kind, std::string name, int threshold, bool reached)
        : kind_(kind), name_(std::move(name)), threshold_(threshold), reached_(reached) {}

private:
    UnlockKind kind_;
    std::string name_;
    int threshold_;
    bool reached_;
};

/// The requirements differ only in their texts and in the value that those show.
template <UnlockKind Kind>
class RequirementOf final : public UnlockRequirement {
public:
    RequirementOf(std::string name, int threshold, bool reached)
        : UnlockRequirement(Kind, std::move(name), threshold, reached) {}

    std::string GetText() const override;
    std::string GetProgressText() const override;
};

using RankRequirement = RequirementOf<UnlockKind::Rank>;
using CompletedLevelsRequirement = RequirementOf<UnlockKind::CompletedLevels>;
using BonusStreakRequirement = RequirementOf<UnlockKind::BonusStreak>;

}  // namespace game
