/*
 * Keeps what the player owns and works out what may be sold next. The save feeds it through Read,
 * and the remote configuration feeds it through ApplyConfiguration, which sets the tier prices and
 * coin pack ids. Those prices and ids are not saved, so the constructor's values stand until a
 * configuration is applied. Both FuseService and StoreManager must have their instances before
 * BindConfiguration is called.
 */
#include "game/core/models/purchase_state.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "base/calendar.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

constexpr std::pair<const char*, bool PurchaseState::*> kUnlocks[] = {
    {"purchases.noAds", &PurchaseState::unlock0},
    {"purchases.lastLife", &PurchaseState::extraUnlock},
    {"purchases.coinDoubler", &PurchaseState::unlock2},
    {"purchases.freeUses", &PurchaseState::unlock3},
};
constexpr const char* kMultiplierKey = "purchases.multiplier";
constexpr const char* kTransactionsKey = "purchases.granted";
constexpr const char* kTierKey = "purchases.tier";

bool IsWeekend() {
    const DayOfWeek day = Calendar::Today().GetDayOfWeek();
    return day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
}

}  // namespace

PurchaseState::PurchaseState() {
    std::iota(coinPackIds_.begin(), coinPackIds_.end(), ProductId::kFirstCoinPack);
    // An unconfigured price is the largest int, so CanAdvance refuses every smaller value until
    // real prices arrive.
    tierThresholds_.fill(std::numeric_limits<int>::max());
    Read(NullKeyValueStore::Instance);
}

void PurchaseState::SetTier(int tier) {
    tier_ = std::clamp(tier, 0, kTopTier);
}

int PurchaseState::GetTierThreshold() const {
    // The price at index n leads from tier n to n + 1. The array has no entry for tier 3, so the
    // top must be handled before indexing.
    return IsTopTier() ? 0 : tierThresholds_[static_cast<std::size_t>(tier_)];
}

bool PurchaseState::CanAdvance(int nextTier, int value) const {
    // Tiers are taken one at a time: from tier 1, a request for 3 fails at any value, and 2 needs
    // the price at index 1.
    return nextTier == tier_ + 1 && value >= GetTierThreshold();
}

bool PurchaseState::IsWeekendOffer() const {
    // Owning either unlock ends the offer, even under ForceWeekend, and so does a single unlocked
    // paid pack.
    if (!(ForceWeekend || IsWeekend()) || unlock0 || extraUnlock) return false;
    return std::ranges::none_of(ProfileRoot::Levels().GetPaidPacks(), &LevelPack::IsUnlocked);
}

void PurchaseState::BindConfiguration() {
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe(
        [this](const IConfigurationSource& source) { ApplyConfiguration(source); });
    // Applies the configuration already present instead of waiting for the next change.
    ApplyConfiguration(FuseService::Instance->GetConfiguration());
}

void PurchaseState::ApplyConfiguration(const IConfigurationSource& source) {
    for (int tier = 0; tier < kTopTier; ++tier) {
        // Adding the index to the first id relies on the threshold ids being consecutive.
        tierThresholds_[static_cast<std::size_t>(tier)] =
            source.GetIntAtLeast(ConfigId::TierThreshold0 + tier, 0);
    }
    for (int slot = 0; slot < kCoinPackSlots; ++slot) {
        const int alternative = ProductId::kFirstAlternativeCoinPack + slot;
        // A slot whose alternative is not in the catalogue keeps its present id, whatever the
        // configuration says.
        if (!StoreManager::Instance->FindCatalogueItem(alternative)) continue;
        coinPackIds_[static_cast<std::size_t>(slot)] = source.IsOn(ConfigId::SellAlternativeCoinPack0 + slot)
                                                           ? alternative
                                                           : ProductId::kFirstCoinPack + slot;
    }
}

void PurchaseState::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    for (const auto& [key, field] : kUnlocks) sharedWriter.SetBoolean(key, this->*field);
    sharedWriter.SetInt32(kMultiplierKey, bonusMultiplier);
    // The set is stored as an object with the ids as keys. Read looks at the keys alone, so the
    // value true carries nothing.
    Json transactions = Json::object();
    for (const std::string& id : grantedTransactions) transactions[id] = true;
    sharedWriter.SetObject(kTransactionsKey, transactions);
    userWriter.SetInt32(kTierKey, tier_);
}

void PurchaseState::Read(IKeyValueReader& reader) {
    for (const auto& [key, field] : kUnlocks) reader.TryGetBoolean(key, this->*field, false);
    reader.TryGetInt32(kMultiplierKey, bonusMultiplier, 1);
    bonusMultiplier = std::max(bonusMultiplier, 1);  // results are divided by it

    Json transactions;
    reader.TryGetObject(kTransactionsKey, transactions, Json::object());
    grantedTransactions.clear();
    for (const auto& transaction : transactions.items()) grantedTransactions.insert(transaction.key());

    reader.TryGetInt32(kTierKey, tier_, 0);
    // Brings a stored tier back into range, so that 7 becomes 3 and the price lookup stays inside
    // its array.
    SetTier(tier_);
}

}  // namespace game
