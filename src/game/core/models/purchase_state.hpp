#pragma once

#include <array>
#include <set>
#include <string>

#include "base/lifetime.hpp"
#include "game/core/save/persistable.hpp"

namespace game {

class IConfigurationSource;

/// What the player has bought in the store, and which coin packs and tier prices it offers.
class PurchaseState final : public IPersistable {
public:
    static constexpr int kTopTier = 3;
    static constexpr int kCoinPackSlots = 4;
    /// Developer tool: every day counts as a weekend day.
    static inline bool ForceWeekend = false;

    PurchaseState();

    bool unlock0{};      ///< no ads
    bool extraUnlock{};  ///< the last life is never lost
    bool unlock2{};      ///< the coin doubler
    bool unlock3{};      ///< unlimited free uses
    int bonusMultiplier{};
    /// Store transactions whose goods are granted but which the store has not finished yet.
    /// The store delivers those again after a restart; this keeps them from paying twice.
    std::set<std::string> grantedTransactions;

    /// The product sold in slot 0 to 3.
    int GetCoinPackId(int slot) const { return coinPackIds_.at(static_cast<std::size_t>(slot)); }
    const std::array<int, kCoinPackSlots>& GetCoinPackIds() const { return coinPackIds_; }

    /// Each tier is one more life at the start of a level.
    int GetTier() const { return tier_; }
    /// Clamps to 0..3.
    void SetTier(int tier);
    bool IsTopTier() const { return tier_ >= kTopTier; }
    bool HasTier(int tier) const { return tier_ >= tier; }
    /// The price of the next tier; 0 at the top.
    int GetTierThreshold() const;
    bool CanAdvance(int nextTier, int value) const;

    /// True at weekends for a player who owns nothing of the bundle.
    bool IsWeekendOffer() const;

    /// Follows the remote configuration from now on.
    void BindConfiguration();
    void ApplyConfiguration(const IConfigurationSource& source);

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    std::array<int, kCoinPackSlots> coinPackIds_;
    std::array<int, kTopTier> tierThresholds_;
    int tier_{};
    Lifetime lifetime_;
};

}  // namespace game
