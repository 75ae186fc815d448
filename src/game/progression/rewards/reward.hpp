#pragma once

#include <memory>
#include <string>

#include "game/prelude.hpp"
#include "game/progression/inventory/item_kind.hpp"

namespace engine {
class TextureRegion;
}

namespace game {

class CarCatalogEntry;

enum class RewardKind { Coins = 0, Secondary = 1, CounterA = 2, Item = 3, CounterB = 4, Car = 5 };

/// A gift to the player. Claiming never looks at the claimed flag: whoever offers a reward decides when it
/// may be taken.
class Reward {
public:
    virtual ~Reward() = default;

    RewardKind GetKind() const { return kind_; }
    int GetAmount() const { return amount_; }
    /// The atlas region of its icon; empty for a car.
    const std::string& GetIcon() const { return icon_; }
    bool IsClaimed() const { return claimed_; }
    void SetClaimed(bool claimed) { claimed_ = claimed; }

    /// Marks it claimed, then gives it.
    void Claim();

    /// An unclaimed copy.
    std::shared_ptr<Reward> Clone() const;

protected:
    Reward(RewardKind kind, int amount, std::string icon)
        : kind_(kind), amount_(amount), icon_(std::move(icon)) {}
    Reward(const Reward&) = default;

private:
    virtual std::shared_ptr<Reward> Copy() const = 0;
    virtual void Give() = 0;

    RewardKind kind_;
    int amount_;
    std::string icon_;
    bool claimed_ = false;
};

/// Supplies the copying that is the same for every kind.
template <typename Kind>
class RewardOf : public Reward {
protected:
    using Reward::Reward;

private:
    std::shared_ptr<Reward> Copy() const final {
        return std::make_shared<Kind>(static_cast<const Kind&>(*this));
    }
};

class CoinsReward final : public RewardOf<CoinsReward> {
public:
    explicit CoinsReward(int amount);

private:
    void Give() override;
};

class SecondaryReward final : public RewardOf<SecondaryReward> {
public:
    explicit SecondaryReward(int amount);

private:
    void Give() override;
};

/// More times that the player may ask to be shown the target.
class CounterAReward final : public RewardOf<CounterAReward> {
public:
    explicit CounterAReward(int amount);

private:
    void Give() override;
};

/// Tokens that buy lives.
class CounterBReward final : public RewardOf<CounterBReward> {
public:
    explicit CounterBReward(int amount);

private:
    void Give() override;
};

class ItemReward final : public RewardOf<ItemReward> {
public:
    ItemReward(int amount, ItemKind itemKind);

    ItemKind GetItemKind() const { return itemKind_; }

private:
    void Give() override;

    ItemKind itemKind_;
};

/// Unlocks a car and selects it.
class CarReward final : public RewardOf<CarReward> {
public:
    explicit CarReward(CarCatalogEntry& car);

    CarCatalogEntry& GetCar() const { return *car_; }
    std::shared_ptr<TextureRegion> GetImage() const;

private:
    void Give() override;

    CarCatalogEntry* car_;
};

}  // namespace game
