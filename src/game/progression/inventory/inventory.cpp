/*
 * Keeps the player's item boxes, album pieces and box tokens, and supplies prices and random
 * prizes. The constructor builds the album from a fixed table, numbering the pieces from 1 in
 * table order; saving and loading rely on that numbering. The sets and prize pools refer to the
 * objects that pieces_ and rewardPrizes_ own. Using a box, from stock or bought on the spot, ends
 * in OnItemUsed, which counts it and raises ItemUsed. Prices follow the remote configuration
 * whenever it changes.
 */
#include "game/progression/inventory/inventory.hpp"

#include <algorithm>

#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "base/random_source.hpp"
#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/number_list.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

constexpr float kWide = Inventory::kPieceWidth;
constexpr float kTall = Inventory::kPieceHeight;
const Vector2 kTwoPieces[] = {{0, 0}, {kWide, 0}};
// Here the steps are exchanged: the piece height is the step across and the width the step down,
// unlike in the other two patterns.
const Vector2 kFourPieces[] = {{0, 0}, {kTall, 0}, {0, kWide}, {kTall, kWide}};
const Vector2 kEightPieces[] = {{0, 0},     {kWide, 0},     {2 * kWide, 0},     {3 * kWide, 0},
                                {0, kTall}, {kWide, kTall}, {2 * kWide, kTall}, {3 * kWide, kTall}};

/// Pieces are numbered through the whole album, in this order.
/// The pieces are numbered on from one theme to the next.
constexpr struct {
    // The first and last numbers only serve the check in NumbersFollowOn; the constructor uses
    // just the name format.
    NameFamily pieces;
    PieceCategory category;
    // Index into kPiecesOfPattern, and the number that GetOffsetPattern turns into offsets, so the
    // two must agree.
    int pattern;
    // Sets times pieces per set must fill the number range: 8 journeys of 8 pieces make 64, which
    // is 185 to 248.
    int sets;
} kAlbum[] = {
    {NameFamily{"album_worker_{0}"_region, 1, 40}, PieceCategory::Workers, 0, 20},
    {NameFamily{"album_car_{0}"_region, 41, 80}, PieceCategory::Cars, 0, 20},
    {NameFamily{"album_sign_{0}"_region, 81, 104}, PieceCategory::Signs, 0, 12},
    {NameFamily{"album_postcard_{0}"_region, 105, 184}, PieceCategory::Postcards, 1, 20},
    {NameFamily{"album_journey_{0}"_region, 185, 248}, PieceCategory::Journeys, 2, 8},
};

// AddSet numbers pieces by counting and never looks at the table's ranges, so a gap or a wrong set
// count would give pieces names outside their family. For the signs, next is 81 and 12 sets of 2
// make 24, so the following theme has to start at 105.
constexpr bool NumbersFollowOn() {
    constexpr std::size_t kPiecesOfPattern[] = {std::size(kTwoPieces), std::size(kFourPieces),
                                                std::size(kEightPieces)};
    int next = 1;
    for (const auto& theme : kAlbum) {
        const auto pieces = static_cast<int>(kPiecesOfPattern[theme.pattern]);
        if (theme.pieces.first != next || theme.pieces.GetCount() != theme.sets * pieces) return false;
        next = theme.pieces.last + 1;
    }
    return true;
}
// Stops the build when an edit of the album table breaks the numbering.
static_assert(NumbersFollowOn());

constexpr struct {
    RewardPrizeType type;
    int amount;
    const char* name;
} kRewardPrizes[] = {
    {RewardPrizeType::CounterA, 3, "box_prize_free_uses"_region},
    {RewardPrizeType::Coins, 1000, "box_prize_coins_1"_region},
    {RewardPrizeType::Coins, 5000, "box_prize_coins_2"_region},
    {RewardPrizeType::Coins, 20000, "box_prize_coins_3"_region},
    {RewardPrizeType::CounterB, 3, "box_prize_life_tokens"_region},
};

/// By `ItemKind`.
constexpr ConfigId kPriceIds[] = {ConfigId::ItemKind0Price, ConfigId::ItemKind1Price,
                                  ConfigId::ItemKind2Price, ConfigId::ItemKind3Price,
                                  ConfigId::ItemKind4Price, ConfigId::ItemKind5Price};

constexpr const char* kPiecesKey = "album.pieces";
constexpr const char* kTokensKey = "album.tokens";

// The key contains the kind's name rather than its number, so renaming an entry of kItemKindNames
// would cut existing saves off from their count.
std::string GetCountKey(std::size_t kind) {
    return FormatText("items.{0}.count", kItemKindNames[kind]);
}

int ReadCount(IKeyValueReader& reader, std::string_view key) {
    int count = 0;
    reader.TryGetInt32(key, count, 0);
    // A box is there while its count is not 0, so a negative count would never run out.
    return std::max(count, 0);
}

}  // namespace

Inventory::Inventory() {
    // The order of themes and sets decides each piece's number. Inserting a theme before others
    // would shift the numbers that saves refer to.
    for (const auto& theme : kAlbum) {
        for (int set = 0; set < theme.sets; ++set) AddSet(theme.pieces.format, theme.category, theme.pattern);
    }
    for (const auto& row : kRewardPrizes) {
        rewardPrizes_.push_back(Prize::CreateRewardPrize(row.type, row.amount, row.name));
        // The pool holds plain pointers. They stay valid when rewardPrizes_ grows, because only
        // the owning pointers move, not the prizes.
        prizePools_[PieceCategory::Rewards].push_back(rewardPrizes_.back().get());
    }
    // Called once directly so that prices exist before the first change is announced.
    OnConfigurationChanged();
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe([this] { OnConfigurationChanged(); });
}

void Inventory::AddSet(const char* nameFormat, PieceCategory category, int pattern) {
    PieceSet& set = *sets_.emplace_back(std::make_unique<PieceSet>(pattern));
    for (const Vector2 offset : GetOffsetPattern(pattern)) {
        // Taken before the piece is added, so piece n always sits at pieces_[n - 1], which Read
        // depends on.
        const int number = static_cast<int>(pieces_.size()) + 1;
        Piece& piece =
            *pieces_.emplace_back(std::make_unique<Piece>(FormatText(nameFormat, number), number, category));
        piece.SetOffset(offset);
        set.Add(piece);
        prizePools_[category].push_back(&piece);
        // This pool mixes the pieces of all themes, but the reward prizes are not in it.
        prizePools_[PieceCategory::AnyPiece].push_back(&piece);
    }
}

void Inventory::OnConfigurationChanged() {
    const IConfigurationSource& configuration = FuseService::Instance->GetConfiguration();
    // Slot i receives the price of item kind i, so kPriceIds has to follow the order of the enum.
    // The lower limit of 1 keeps a configured 0 or negative number from making a box free.
    std::ranges::transform(kPriceIds, prices_.begin(),
                           [&](ConfigId id) { return configuration.GetIntAtLeast(id, 1); });
}

bool Inventory::HasAny() const {
    return std::ranges::any_of(kItemKinds, [this](ItemKind kind) { return Has(kind); });
}

void Inventory::Add(ItemKind kind, int count) {
    counts_.at(static_cast<std::size_t>(kind)) = SaturatingAdd(GetCount(kind), count);
}

bool Inventory::TryUse(ItemKind kind) {
    // Without a box in stock nothing changes and no event is raised.
    if (!Has(kind)) return false;
    // Held until the handlers of ItemUsed have run, so that the box taken and what they give for
    // it are saved together.
    const SaveHold hold;
    Subtract(kind, 1);
    OnItemUsed(kind);
    return true;
}

// The box is opened at once and never enters counts_, so stock the player already has stays as it
// was.
void Inventory::BuyAndUse(ItemKind kind) {
    Wallet& wallet = *Wallet::Instance;
    if (wallet.GetSecondary() < GetPrice(kind)) {
        // Reports the missing part only: a price of 50 with 20 in the wallet raises 30, and
        // nothing is spent.
        CurrencyShortfall.Raise(GetPrice(kind) - wallet.GetSecondary());
        return;
    }
    // The price and the box's prizes reach the file in one save.
    const SaveHold hold;
    wallet.SpendSecondary(GetPrice(kind));
    OnItemUsed(kind);
}

void Inventory::OnItemUsed(ItemKind kind) {
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().itemsUsed);
    ItemUsed.Raise(kind);
}

std::string Inventory::GetPriceText(ItemKind kind) const {
    return MoneyText(GetPrice(kind));
}

int Inventory::GetCompleteSetCount() const {
    return static_cast<int>(std::ranges::count_if(sets_, &PieceSet::IsComplete));
}

std::string Inventory::GetSetsText() const {
    return FormatText("{0} / {1}", GetCompleteSetCount(), GetSetCount());
}

// The spans point at constants that live as long as the program. An unknown pattern gives an empty
// one, for which AddSet would create a set without pieces.
std::span<const Vector2> Inventory::GetOffsetPattern(int pattern) {
    switch (pattern) {
        case 0: return kTwoPieces;
        case 1: return kFourPieces;
        case 2: return kEightPieces;
        default: return {};
    }
}

Prize& Inventory::GetRandomPrize(PieceCategory category) const {
    // A category for which no pool was filled makes at() throw. The prize returned still belongs
    // to the inventory.
    return *RandomSource::Shared().Pick(prizePools_.at(category));
}

void Inventory::AddToken() {
    tokenCount_ = SaturatingAdd(tokenCount_, 1);
}

bool Inventory::TryConsumeTen() {
    // Tokens beyond the price of a box are kept, and with too few the count is left untouched.
    if (tokenCount_ < kTokensPerBox) return false;
    tokenCount_ -= kTokensPerBox;
    return true;
}

void Inventory::Write(IKeyValueWriter&, IKeyValueWriter& userWriter) {
    std::vector<int> owned;
    for (const auto& piece : pieces_) {
        // Only the numbers of owned pieces are saved, in ascending order; names, sets and offsets
        // come from the album table again.
        if (piece->IsOwned()) owned.push_back(piece->GetNumber());
    }
    userWriter.SetString(kPiecesKey, JoinNumbers(owned));
    userWriter.SetInt32(kTokensKey, tokenCount_);
    for (std::size_t kind = 0; kind < counts_.size(); ++kind)
        userWriter.SetInt32(GetCountKey(kind), counts_[kind]);
}

void Inventory::Read(IKeyValueReader& reader) {
    // Cleared first, because the saved list names only owned pieces and those of a previously
    // loaded profile would otherwise remain.
    for (const auto& piece : pieces_) piece->SetOwned(false);
    std::string owned;
    reader.TryGetString(kPiecesKey, owned, "");
    for (const int number : SplitNumbers(owned)) {
        // Numbers outside the album are skipped, so a damaged save cannot index past the vector.
        // Number 1 is the piece at index 0 and 248 the last.
        if (number >= 1 && number <= std::ssize(pieces_)) pieces_[number - 1]->SetOwned(true);
    }
    for (std::size_t kind = 0; kind < counts_.size(); ++kind)
        counts_[kind] = ReadCount(reader, GetCountKey(kind));
    tokenCount_ = ReadCount(reader, kTokensKey);
}

}  // namespace game
