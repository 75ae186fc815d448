/*
 * Plays the part of a platform store without taking payment. Each request posts its answer to the
 * main thread, so events are raised after the call has returned, and lifetime_ holds the posted
 * work.
 */
#include "game/services/store/simulated_store_backend.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "game/services/store/store_catalog_builder.hpp"

namespace game {

void SimulatedStoreBackend::Restore() {
    lifetime_ += MainThread::Post([this] {
        for (const std::string& key : ownedKeys_) Purchased.Raise(key, CreateUuid());
        RestoreDone.Raise();
    });
}

void SimulatedStoreBackend::Purchase(const std::string& key) {
    lifetime_ += MainThread::Post([this, key] {
        // Consumables are not remembered, so Restore does not grant them again. They are known
        // only from RequestProducts, which has to come first.
        if (!consumableKeys_.contains(key)) ownedKeys_.insert(key);
        Purchased.Raise(key, CreateUuid());
        TransactionDone.Raise(key);
    });
}

void SimulatedStoreBackend::RequestProducts(const std::vector<std::string>& keys,
                                            const std::vector<const StoreCatalogItem*>& consumables) {
    for (const StoreCatalogItem* item : consumables) consumableKeys_.insert(item->GetKey());
    lifetime_ += MainThread::Post([this, keys] {
        // Walks the ids, because the price is looked up by id and not by key; 399 cents become
        // "$3.99".
        for (int id = 0; id < ProductId::kRestore; ++id) {
            const std::string key = StoreCatalogBuilder::GetKey(id);
            if (std::ranges::find(keys, key) == keys.end()) continue;
            Price.Raise(key,
                        fmt::format("${:.2f}", StoreCatalogBuilder::Describe(id).listPriceCents / 100.0));
        }
    });
}

}  // namespace game
