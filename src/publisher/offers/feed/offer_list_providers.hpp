#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "publisher/offers/feed/offers_server_data.hpp"
#include "publisher/offers/store/data_store.hpp"

namespace offers {

using OfferList = std::vector<std::shared_ptr<OfferData>>;
using OfferImageBundleList = std::vector<std::shared_ptr<OfferImageBundleData>>;

/// Puts the offers of one feed reply in order, each time it is asked. Each call orders what the reply holds
/// at that moment, which after the first call is the first call's answer.
class OfferListProvider {
public:
    explicit OfferListProvider(std::shared_ptr<OffersServerData> serverData)
        : serverData_(std::move(serverData)) {}
    virtual ~OfferListProvider() = default;

    /// Absent when the reply has no offers.
    virtual std::optional<OfferList> GetOfferList() = 0;

protected:
    /// Null when there are no offers to order.
    const OfferList* GetOffers() const;

private:
    std::shared_ptr<OffersServerData> serverData_;
};

/// The reply's order, as it is.
class OrderedListOfferListProvider final : public OfferListProvider {
public:
    using OfferListProvider::OfferListProvider;
    std::optional<OfferList> GetOfferList() override;
};

/// The reply's order, started one further at each call, and remembered across launches.
class RoundRobinOfferListProvider final : public OfferListProvider {
public:
    static constexpr const char* kLastIndexKey = "RoundRobin_LastIndex";

    RoundRobinOfferListProvider(std::shared_ptr<OffersServerData> serverData,
                                std::shared_ptr<DataStore> store)
        : OfferListProvider(std::move(serverData)), dataStore_(std::move(store)) {}
    std::optional<OfferList> GetOfferList() override;

private:
    std::shared_ptr<DataStore> dataStore_;
};

/// A new random order at each call, every order as likely as any.
class CompletelyRandomOfferListProvider final : public OfferListProvider {
public:
    using OfferListProvider::OfferListProvider;
    std::optional<OfferList> GetOfferList() override;
};

/// A random order in which an offer of twice the weight is twice as likely to come next.
class WeightedRandomOfferListProvider final : public OfferListProvider {
public:
    using OfferListProvider::OfferListProvider;
    std::optional<OfferList> GetOfferList() override;
};

struct OfferListProviderFactory {
    /// By the reply's rotation algorithm; anything unknown keeps the reply's order.
    static std::shared_ptr<OfferListProvider> OfferListProviderForOffersServerData(
        std::shared_ptr<OffersServerData> serverData, std::shared_ptr<DataStore> store);
};

/// Orders the pictures of one offer.
class AssetListProvider {
public:
    virtual ~AssetListProvider() = default;
    /// Absent when the offer has no pictures.
    virtual std::optional<OfferImageBundleList> AssetListFromOffer(const OfferData& offer) = 0;
};

/// A random order of the pictures by their weights, so that the one shown first varies.
class WeightedRandomAssetListProvider final : public AssetListProvider {
public:
    std::optional<OfferImageBundleList> AssetListFromOffer(const OfferData& offer) override;
};

struct AssetListProviderFactory {
    static std::shared_ptr<AssetListProvider> CreateAssetListProvider();
};

/// A weight below this counts as this, so that every item keeps a chance.
inline constexpr double kSmallestWeight = 0.05;
/// What an item without a weight counts as.
inline constexpr double kDefaultWeight = 1.0;

/// Draws an index of `weights` with odds in proportion to them. Weights below the smallest are raised to it
/// in place; absent ones count as the default. The list must not be empty.
std::size_t PickWeightedIndex(std::vector<std::optional<double>*>& weights);

}  // namespace offers
