/*
 * Carries out what each kind of reward gives, and copies rewards. Claim sets the flag and then
 * calls the class's own Give, which passes the amount to the wallet, the game manager or the
 * inventory, or unlocks a car. Clone pairs CreateInstance, which picks the class, with CopyTo,
 * which fills in the fields.
 */
#include "game/progression/rewards/reward.hpp"

#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"

namespace game {

void Reward::Claim() {
    // First, because giving may save the game.
    claimed_ = true;
    Give();
}

void Reward::CopyTo(Reward& target) const {
    target.amount_ = amount_;
    target.kind_ = kind_;
    target.icon_ = icon_;
    target.claimed_ = false;
}

std::shared_ptr<Reward> Reward::Clone() const {
    std::shared_ptr<Reward> clone = CreateInstance();
    // The virtual call also copies what a subclass adds. A new class with fields of its own must
    // override CopyTo, or its clones keep the defaults.
    CopyTo(*clone);
    return clone;
}

CoinsReward::CoinsReward(int amount) : RewardOf(RewardKind::Coins, amount, "reward_coins"_region) {}

void CoinsReward::Give() {
    Wallet::Instance->AddPrimary(GetAmount());
}

SecondaryReward::SecondaryReward(int amount)
    : RewardOf(RewardKind::Secondary, amount, "reward_gems"_region) {}

void SecondaryReward::Give() {
    Wallet::Instance->AddSecondary(GetAmount());
}

CounterAReward::CounterAReward(int amount)
    : RewardOf(RewardKind::CounterA, amount, "reward_free_use"_region) {}

void CounterAReward::Give() {
    GameManager& manager = *GameManager::Instance;
    // The sum saturates so that a very large count cannot overflow.
    manager.SetFreeUseCount(SaturatingAdd(manager.GetFreeUseCount(), GetAmount()));
}

CounterBReward::CounterBReward(int amount)
    : RewardOf(RewardKind::CounterB, amount, "reward_life_token"_region) {}

void CounterBReward::Give() {
    GameManager& manager = *GameManager::Instance;
    manager.SetHintCount(SaturatingAdd(manager.GetHintCount(), GetAmount()));
}

ItemReward::ItemReward(int amount, ItemKind itemKind)
    : RewardOf(RewardKind::Item, amount,
               itemKind == ItemKind::Mixed ? "reward_box"_region : "reward_box_themed"_region),
      itemKind_(itemKind) {}

void ItemReward::CopyTo(Reward& target) const {
    Reward::CopyTo(target);
    // The target may be of another class; it then receives only the shared fields.
    if (auto* item = dynamic_cast<ItemReward*>(&target)) item->itemKind_ = itemKind_;
}

void ItemReward::Give() {
    ProfileRoot::Items().Add(itemKind_, GetAmount());
}

// Holds a plain pointer without owning the car, so the catalogue entry must outlive the reward and
// its clones.
CarReward::CarReward(CarCatalogEntry& car) : RewardOf(RewardKind::Car, 0, {}), car_(&car) {}

// Serves CreateInstance. Until CopyTo supplies a car the pointer is null, and GetCar, GetImage and
// Give must not be called.
CarReward::CarReward() : RewardOf(RewardKind::Car, 0, {}) {}

void CarReward::CopyTo(Reward& target) const {
    Reward::CopyTo(target);
    if (auto* car = dynamic_cast<CarReward*>(&target)) car->car_ = car_;
}

std::shared_ptr<TextureRegion> CarReward::GetImage() const {
    return car_->BuildPreview();
}

void CarReward::Give() {
    // A car that is already owned takes the same path, so claiming it still selects it.
    car_->SetUnlocked(true);
    ProfileRoot::Cars().Select(*car_);
}

}  // namespace game
