#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/save/persistable.hpp"
#include "game/progression/inventory/prize.hpp"

namespace game {

/// The player's unopened prize boxes, and the album that their pieces go into.
class Inventory final : public IPersistable {
public:
    // Units. The pieces of pattern 1 lie on their side.
    static constexpr float kPieceWidth = 140;
    static constexpr float kPieceHeight = 192;
    /// The tokens that buy one mixed box. Each piece that the player had already gives one.
    static constexpr int kTokensPerBox = 10;

    Inventory();

    /// A box is to be opened: the handlers hand out its prizes. A bought box is saved with its price.
    Event<ItemKind> ItemUsed;
    /// Tells how much of the secondary currency was missing.
    Event<int> CurrencyShortfall;

    int GetCount(ItemKind kind) const { return counts_.at(static_cast<std::size_t>(kind)); }
    bool Has(ItemKind kind) const { return GetCount(kind) != 0; }
    bool HasAny() const;
    void Add(ItemKind kind, int count);
    void Subtract(ItemKind kind, int count) { Add(kind, -count); }

    /// Opens a box from stock, if there is one.
    bool TryUse(ItemKind kind);
    /// Pays for a box and opens it, leaving the stock alone.
    void BuyAndUse(ItemKind kind);
    /// In the secondary currency.
    int GetPrice(ItemKind kind) const { return prices_.at(static_cast<std::size_t>(kind)); }
    std::string GetPriceText(ItemKind kind) const;

    const std::vector<std::unique_ptr<Piece>>& GetPieces() const { return pieces_; }
    const std::vector<std::unique_ptr<PieceSet>>& GetSets() const { return sets_; }
    int GetSetCount() const { return static_cast<int>(sets_.size()); }
    int GetCompleteSetCount() const;
    /// "3 / 80"
    std::string GetSetsText() const;
    /// Where the pieces of a picture of 2, 4 or 8 (pattern 0, 1 or 2) lie; empty for any other number.
    static std::span<const Vector2> GetOffsetPattern(int pattern);
    Prize& GetRandomPrize(PieceCategory category) const;

    int GetTokenCount() const { return tokenCount_; }
    void AddToken();
    bool TryConsumeTen();

    /// Stops following the remote prices.
    void Detach() { lifetime_.Clear(); }

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    void AddSet(const char* nameFormat, PieceCategory category, int pattern);
    void OnItemUsed(ItemKind kind);
    void OnConfigurationChanged();

    std::vector<std::unique_ptr<Piece>> pieces_;
    std::vector<std::unique_ptr<PieceSet>> sets_;
    std::vector<std::unique_ptr<RewardPrize>> rewardPrizes_;
    std::map<PieceCategory, std::vector<Prize*>> prizePools_;
    std::array<int, kItemKinds.size()> counts_{};
    std::array<int, kItemKinds.size()> prices_{};
    int tokenCount_ = 0;
    Lifetime lifetime_;
};

}  // namespace game
