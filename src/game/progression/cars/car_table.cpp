#include "game/progression/cars/car_table.hpp"

#include <algorithm>

#include "game/core/level/level_format.hpp"
#include "game/progression/cars/car_catalog.hpp"

namespace game {
namespace {

/// Proper names, the same in every language.
constexpr const char* kNames[] = {
    "Pip",       "Breeze",    "Ranger Rex", "Comet",    "Duchess",     "Bulldog", "Sunray",      "Viperfish",
    "Marshal",   "Zenith",    "Button",     "Ladybird", "Checkers",    "Courier", "Dune Hopper", "Woody",
    "Bumble",    "Minty",     "Nightowl",   "Flamingo", "Trailblazer", "Pebble",  "Hot Pepper",  "Surfside",
    "Medic",     "Sprinkles", "Rally Fox",  "Big Sky",  "Tangerine",   "Glacier", "Grape Soda",  "Safari",
    "Old Timer", "Blaze",     "Sparky",     "Moss",     "Stingbee",    "Harvest", "Lagoon",      "Phantasm",
    "Candy",     "Tiger",     "Slipstream", "Aurora",   "Midas",
};

constexpr int kFirstCarProduct = 17;
constexpr int kCarsSoldForCoins = 4;

}  // namespace

void AddCarTable(CarCatalog& catalog) {
    for (const char* name : kNames) {
        const int index = catalog.GetCount() + 1;
        const int code = kFirstCarProduct + std::min(index, CarCatalog::kStoreCarCount) - 1;
        const PriceKind priceKind = index <= kCarsSoldForCoins ? PriceKind::Coins : PriceKind::Money;
        catalog.Add(std::make_unique<CarCatalogEntry>(level_format::kCarIdPrefix + std::to_string(index),
                                                      name, code, priceKind, index, catalog));
    }
}

}  // namespace game
