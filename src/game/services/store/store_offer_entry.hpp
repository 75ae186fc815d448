#pragma once

#include <string>

namespace game {

/// What an offer card shows.
struct StoreOfferEntry {
    std::string iconRegion;
    int productId = 0;
    int count = 0;
};

}  // namespace game
