#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/progression/rewards/reward.hpp"

namespace game {

class PieceSet;
class RewardPrize;

enum class RewardPrizeType { CounterB = 0, Coins = 1, CounterA = 2, Secondary = 3 };

/// What a prize box holds: a piece of an album picture, or a reward. The inventory owns them all.
class Prize {
public:
    Prize(const Prize&) = delete;
    Prize& operator=(const Prize&) = delete;
    virtual ~Prize() = default;

    /// Null for a type that does not exist.
    static std::unique_ptr<RewardPrize> CreateRewardPrize(RewardPrizeType type, int amount, std::string name);

    /// The atlas region of its picture.
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// From 1 for a piece; 0 for a reward.
    int GetNumber() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    PieceCategory GetCategory() const { return category_; }
    void SetCategory(PieceCategory category) { category_ = category; }
    /// Null for a reward.
    const PieceSet* GetSet() const { return set_; }
    void SetSet(const PieceSet* set) { set_ = set; }
    /// Where a piece lies in its picture.
    Vector2 GetOffset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    bool IsOwned() const { return owned_; }
    void SetOwned(bool owned) { owned_ = owned; }
    virtual void Claim() = 0;

    /// Owned pieces come first, then new pieces, then rewards.
    int CompareTo(const Prize& other) const;

protected:
    /// Number 0: not a piece.
    Prize(std::string name, PieceCategory category) : Prize(std::move(name), 0, category) {}
    Prize(std::string name, int number, PieceCategory category)
        : name_(std::move(name)), number_(number), category_(category) {}

private:
    std::string name_;
    int number_;
    PieceCategory category_;
    const PieceSet* set_ = nullptr;
    Vector2 offset_{};
    bool owned_ = false;
};

class Piece final : public Prize {
public:
    Piece(std::string name, int number, PieceCategory category) : Prize(std::move(name), number, category) {}

    void Claim() override { SetOwned(true); }
};

/// Always counts as owned, and pays at every claim.
class RewardPrize final : public Prize {
public:
    RewardPrize(std::string name, std::shared_ptr<Reward> reward);

    const Reward& GetReward() const { return *reward_; }
    void Claim() override { reward_->Claim(); }

private:
    std::shared_ptr<Reward> reward_;
};

/// One picture of the album.
class PieceSet {
public:
    explicit PieceSet(int pattern) : pattern_(pattern) {}

    /// The number of the inventory's offset pattern that lays it out.
    int GetPattern() const { return pattern_; }
    const std::vector<Prize*>& GetPieces() const { return pieces_; }
    bool IsComplete() const;

    void Add(Prize& piece);

private:
    int pattern_;
    std::vector<Prize*> pieces_;
};

}  // namespace game
