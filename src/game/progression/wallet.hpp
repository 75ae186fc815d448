#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"
#include "framework/game/game_component.hpp"
#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"

namespace game {

enum class WalletOfferState { None = 0, Available = 1, Used = 2 };

/// The player's two currencies: coins (primary) and gems (secondary).
///
/// It never refuses to spend, so callers test the balance first. Everything but `AddPrimary` saves the game;
/// put a `SaveHold` around a price and its goods, so that both reach the file together.
class Wallet final : public GameComponent, public Singleton<Wallet>, public IPersistable {
public:
    explicit Wallet(Game& game);

    // Each tells the new balance, then the amount.
    Event<int, int> PrimaryAdded;
    Event<int, int> PrimarySpent;
    Event<int, int> PrimaryChanged;
    /// Tells the new balance.
    Event<int> SecondaryChanged;

    int GetPrimary() const { return primary_; }
    int GetSecondary() const { return secondary_; }
    std::string GetPrimaryText() const;
    std::string GetSecondaryText() const;

    void AddPrimary(int amount);
    void SpendPrimary(int amount);
    void AddSecondary(int amount);
    void SpendSecondary(int amount);

    bool IsOfferAvailable() const { return offerState_ == WalletOfferState::Available; }
    /// Uses up the one-time offer, if there is one, and grants its coin pack.
    void TriggerOfferPurchase();

    /// The check for a pending offer, started by the first call. It changes no balance.
    const Task<>& GetCompanion();
    /// The value with which the signed-in player can claim an offer at the profile service.
    void SetPendingOffer(std::string claimValue) { pendingOffer_ = std::move(claimValue); }
    /// The HTTP status with which the claim was accepted; 0 until then.
    int GetOfferStatus() const { return offerStatus_; }

    void Dispose() override { offerTask_ = {}; }
    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    Task<> ClaimPendingOfferAsync();

    int primary_ = 0;
    int secondary_ = 0;
    WalletOfferState offerState_ = WalletOfferState::None;
    std::optional<std::string> pendingOffer_;
    int offerStatus_ = 0;
    Task<> offerTask_;
};

}  // namespace game
