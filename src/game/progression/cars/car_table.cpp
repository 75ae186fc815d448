/*
 * Fills a catalog up to 45 entries, deriving each car's id, name, product code and price kind from
 * its position, which counts from 1.
 */
#include "game/progression/cars/car_table.hpp"

#include <algorithm>

#include "game/core/level/level_format.hpp"
#include "game/progression/cars/car_catalog.hpp"

namespace game {
namespace {

/// Proper names of the first ten cars, the same in every language. The others go by their id.
constexpr const char* kNames[] = {
    "Pip", "Breeze", "Ranger Rex", "Comet", "Duchess", "Bulldog", "Sunray", "Viperfish", "Marshal", "Zenith",
};
constexpr int kCarCount = 45;

constexpr int kFirstCarProduct = 17;
constexpr int kCarsSoldForCoins = 4;

}  // namespace

void AddCarTable(CarCatalog& catalog) {
    // The count is read anew on each pass, so a catalog that already holds some cars is continued
    // and a full one is left alone.
    while (catalog.GetCount() < kCarCount) {
        const int index = catalog.GetCount() + 1;
        // Car 1 gets code 17 and car 2 gets 18; the cars past kStoreCarCount share the code of the
        // last store car.
        const int code = kFirstCarProduct + std::min(index, CarCatalog::kStoreCarCount) - 1;
        const PriceKind priceKind = index <= kCarsSoldForCoins ? PriceKind::Coins : PriceKind::Money;
        std::string id = level_format::kCarIdPrefix + std::to_string(index);
        std::string name = index <= std::ssize(kNames) ? kNames[index - 1] : id;
        catalog.Add(std::make_unique<CarCatalogEntry>(std::move(id), std::move(name), code, priceKind, index,
                                                      catalog));
    }
}

}  // namespace game
