/*
 * Keeps a fixed set of prizes and deals hands from it. Draw picks from the set with repeats
 * possible, adds one car from the catalogue and shuffles, so the profile's cars must be filled
 * first.
 */
#include "game/progression/rewards/prize_pool.hpp"

#include "base/random_source.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"

namespace game {
namespace {

constexpr int kCoinPrize = 1000;

}  // namespace

PrizePool::PrizePool()
    : slots_{{std::make_shared<SecondaryReward>(1), "prize_gem"_region},
             {std::make_shared<ItemReward>(1, ItemKind::Mixed), "prize_box"_region},
             {std::make_shared<CounterBReward>(1), "prize_life_token"_region},
             {std::make_shared<CounterAReward>(1), "prize_free_use"_region},
             {std::make_shared<CoinsReward>(kCoinPrize), "prize_coins"_region}} {}

std::vector<RewardSlot> PrizePool::Draw(int count) const {
    RandomSource& random = RandomSource::Shared();
    std::vector<RewardSlot> drawn;
    // Starts at 1 to leave room for the car: a count of 5 makes 4 picks. A count of 1 or less
    // still yields the car alone.
    for (int card = 1; card < count; ++card) drawn.push_back(random.Pick(slots_));

    // Everybody has the first car.
    const CarCatalog& cars = ProfileRoot::Cars();
    drawn.emplace_back(std::make_shared<CarReward>(*cars.GetEntries()[random.Next(1, cars.GetCount())]), "");

    // The car was added last, so without this its place would give it away.
    random.Shuffle(drawn);
    return drawn;
}

}  // namespace game
