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

    /// A new reward of the same class, still empty.
    virtual std::shared_ptr<Reward> CreateInstance() const = 0;
    /// Gives the target this reward's amount, kind and icon, and leaves it unclaimed.
    virtual void CopyTo(Reward& target) const;
    /// An unclaimed copy.
    std::shared_ptr<Reward> Clone() const;

protected:
    Reward(RewardKind kind, int amount, std::string icon)
        : kind_(kind), amount_(amount), icon_(std::move(icon)) {}

private:
    virtual void Give() = 0;

    RewardKind kind_;
    int amount_;
    std::string icon_;
    bool claimed_ = false;
};

/// Supplies the making of an empty reward, which is the same for every kind.
template <typename Kind>
class RewardOf : public Reward {
public:
    std::shared_ptr<Reward> CreateInstance() const final { return std::shared_ptr<Kind>(new Kind()); }

protected:
    using Reward::Reward;
};

class CoinsReward final : public RewardOf<CoinsReward> {
public:
    explicit CoinsReward(int amount = 0);

private:
    void Give() override;
};

class SecondaryReward final : public RewardOf<SecondaryReward> {
public:
    explicit SecondaryReward(int amount = 0);

private:
    void Give() override;
};

/// More times that the player may ask to be shown the target.
class CounterAReward final : public RewardOf<CounterAReward> {
public:
    explicit CounterAReward(int amount = 0);

private:
    void Give() override;
};

/// Tokens that buy lives.
class CounterBReward final : public RewardOf<CounterBReward> {
public:
    explicit CounterBReward(int amount = 0);

private:
    void Give() override;
};

class ItemReward final : public RewardOf<ItemReward> {
public:
    explicit ItemReward(int amount = 0, ItemKind itemKind = ItemKind::Mixed);

    ItemKind GetItemKind() const { return itemKind_; }
    void CopyTo(Reward& target) const override;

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
    void CopyTo(Reward& target) const override;

private:
    friend class RewardOf<CarReward>;
    /// Empty, with no car until one is copied in.
    CarReward();

    void Give() override;

    CarCatalogEntry* car_ = nullptr;
};

}  // namespace game
