#pragma once

#include <memory>
#include <vector>

#include "game/services/store/store_catalog_item.hpp"

namespace game {

using StoreItemList = std::vector<std::unique_ptr<StoreCatalogItem>>;

/// How a product is presented. The texts are translation keys.
struct ProductDescription {
    const char* title;
    const char* description;
    /// The list price in cents; 0 for what is sold for coins.
    int listPriceCents;
};

/// What the store sells, and what each item does.
class StoreCatalogBuilder {
public:
    /// The items of the platform's store, with or without the four alternative coin packs.
    static StoreItemList Build(bool withAlternativePacks);
    static StoreItemList BuildCoinItems();

    /// For every id from 0 to ProductId::kRestore; throws for any other.
    static const ProductDescription& Describe(int productId);
    /// "brellivantor.6"
    static std::string GetKey(int productId);
};

}  // namespace game
