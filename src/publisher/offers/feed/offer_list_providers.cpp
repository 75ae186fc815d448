/*
 * Puts the offers of a feed reply, and the pictures of one offer, in order. The factory picks a
 * provider by the reply's rotation algorithm, and the provider answers with a new list, leaving
 * the reply's own list as it was. Both weighted orders share one path: WeightedOrder draws one
 * item at a time through PickWeightedIndex, which scales the weights to whole numbers and finds
 * where a uniform draw lands. The lists are copies but their items are shared, so a weight raised
 * during a draw stays raised in the record.
 */
#include "publisher/offers/feed/offer_list_providers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/random_source.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

/// A weight of 1 is this many parts of a draw.
constexpr double kWeightScale = 10000;
/// Keeps the sum of any list far inside 64 bits.
constexpr double kLargestScaledWeight = std::numeric_limits<std::uint32_t>::max();

// A weight of 2.5 gives 25000. A weight of -3 is first raised to 0.05 in the caller's record and
// gives 500. An absent weight gives 10000 and stays absent. From about 429497 upward the result
// stays at the cap.
std::uint64_t ScaleWeight(std::optional<double>& weight) {
    if (!weight) return static_cast<std::uint64_t>(kDefaultWeight * kWeightScale);
    if (!(*weight >= kSmallestWeight)) weight = kSmallestWeight;  // NaN too
    return static_cast<std::uint64_t>(std::min(*weight * kWeightScale, kLargestScaledWeight));
}

/// Uniform below `limit`, without the bias of a plain remainder. Every weight counts for 500 parts or more.
std::uint64_t DrawBelow(std::uint64_t limit) {
    // Unsigned subtraction wraps, so this is 2^64 modulo `limit`, which must not be 0. For a limit
    // of 10 it is 6: values 0 to 5 are drawn again, and the count of those left is a multiple of
    // 10, which makes each remainder equally likely.
    const std::uint64_t unusable = (0 - limit) % limit;  // NOLINT(clang-analyzer-core.DivideZero)
    while (true) {
        const std::uint64_t bits = RandomSource::Shared().NextBits();
        if (bits >= unusable) return bits % limit;
    }
}

/// Draws items one by one from those left, each with odds by its weight.
template <typename Item, typename WeightOf>
std::vector<Item> WeightedOrder(std::vector<Item> left, WeightOf weightOf) {
    std::vector<Item> ordered;
    ordered.reserve(left.size());
    while (!left.empty()) {
        std::vector<std::optional<double>*> weights;
        weights.reserve(left.size());
        // The pointers lead into the shared records, not into `left`. They are gathered anew each
        // turn because the drawn item no longer takes part.
        for (const Item& item : left) weights.push_back(&weightOf(*item));
        const std::size_t index = PickWeightedIndex(weights);
        ordered.push_back(std::move(left[index]));
        // The move left a null pointer in this slot, so it must go before the next turn
        // dereferences the items.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return ordered;
}

}  // namespace

std::size_t PickWeightedIndex(std::vector<std::optional<double>*>& weights) {
    // A lone item needs no draw, and its weight is then not raised either.
    if (weights.size() <= 1) return 0;
    std::vector<std::uint64_t> scaled;
    scaled.reserve(weights.size());
    std::uint64_t sum = 0;
    for (std::optional<double>* weight : weights) sum += scaled.emplace_back(ScaleWeight(*weight));
    // Weights of 1, 2 and none give 10000, 20000 and 10000, a sum of 40000. A draw of 25000 passes
    // the first, becomes 15000 and lands in the second, index 1.
    std::uint64_t draw = DrawBelow(sum);
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        if (draw < scaled[i]) return i;
        draw -= scaled[i];
    }
    return scaled.size() - 1;
}

const OfferList* OfferListProvider::GetOffers() const {
    // The pointer leads into the reply, so it must not be kept once the reply's list is replaced.
    return serverData_ && !serverData_->offers.empty() ? &serverData_->offers : nullptr;
}

std::optional<OfferList> OrderedListOfferListProvider::GetOfferList() {
    if (const OfferList* offers = GetOffers()) return *offers;
    return std::nullopt;
}

std::optional<OfferList> RoundRobinOfferListProvider::GetOfferList() {
    const OfferList* offers = GetOffers();
    if (!offers) return std::nullopt;
    const auto last = ReadInteger(dataStore_->GetDictionary(), kLastIndexKey);
    // A stored index that is negative or beyond the list starts again at the front.
    std::size_t start = last && *last >= 0 ? static_cast<std::size_t>(*last) + 1 : 0;
    if (start >= offers->size()) start = 0;
    // What is stored is this call's start, not the next one. With offers A, B, C and 0 stored, the
    // start is 1 and the answer B, C, A; with 2 stored, 3 is past the end and the start is 0.
    dataStore_->GetDictionary()[kLastIndexKey] = static_cast<int>(start);
    dataStore_->WriteToFile();

    OfferList rotated(offers->begin() + static_cast<std::ptrdiff_t>(start), offers->end());
    rotated.insert(rotated.end(), offers->begin(), offers->begin() + static_cast<std::ptrdiff_t>(start));
    return rotated;
}

std::optional<OfferList> CompletelyRandomOfferListProvider::GetOfferList() {
    const OfferList* offers = GetOffers();
    if (!offers) return std::nullopt;
    OfferList shuffled = *offers;
    RandomSource::Shared().Shuffle(shuffled);
    return shuffled;
}

std::optional<OfferList> WeightedRandomOfferListProvider::GetOfferList() {
    const OfferList* offers = GetOffers();
    if (!offers) return std::nullopt;
    return WeightedOrder(*offers,
                         [](OfferData& offer) -> std::optional<double>& { return offer.weightedPriority; });
}

std::shared_ptr<OfferListProvider> OfferListProviderFactory::OfferListProviderForOffersServerData(
    std::shared_ptr<OffersServerData> serverData, std::shared_ptr<DataStore> store) {
    // Read before `serverData` is moved from below. A missing reply or configuration counts as the
    // default.
    const RotationAlgorithm algorithm = serverData && serverData->offerConfig
                                            ? serverData->offerConfig->GetDecodedRotationAlgorithm()
                                            : RotationAlgorithm::Default;
    switch (algorithm) {
        case RotationAlgorithm::RoundRobin:
            return std::make_shared<RoundRobinOfferListProvider>(std::move(serverData), std::move(store));
        case RotationAlgorithm::CompletelyRandom:
            return std::make_shared<CompletelyRandomOfferListProvider>(std::move(serverData));
        case RotationAlgorithm::WeightedRandom:
            return std::make_shared<WeightedRandomOfferListProvider>(std::move(serverData));
        case RotationAlgorithm::Default:
        case RotationAlgorithm::OrderedList: break;
    }
    return std::make_shared<OrderedListOfferListProvider>(std::move(serverData));
}

// The offer keeps its old order until the caller stores the answer.
std::optional<OfferImageBundleList> WeightedRandomAssetListProvider::AssetListFromOffer(
    const OfferData& offer) {
    if (offer.imageBundles.empty()) return std::nullopt;
    return WeightedOrder(offer.imageBundles, [](OfferImageBundleData& bundle) -> std::optional<double>& {
        return bundle.weight;
    });
}

std::shared_ptr<AssetListProvider> AssetListProviderFactory::CreateAssetListProvider() {
    return std::make_shared<WeightedRandomAssetListProvider>();
}

}  // namespace offers
