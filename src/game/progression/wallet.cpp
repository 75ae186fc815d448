/*
 * Keeps the coin and gem balances, announces their changes and sends the claim for a pending
 * offer. A change is clamped to the range of `int`, stored and announced, and all but added coins
 * are then saved. The balances belong to the user's section of the save and the offer state to the
 * shared part, so switching users changes the first and not the second.
 */
#include "game/progression/wallet.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/social/social_profile.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {
namespace {

constexpr const char* kPrimaryKey = "wallet.coins";
constexpr const char* kSecondaryKey = "wallet.gems";
constexpr const char* kOfferKey = "wallet.offer";

constexpr int kOfferedCoinPackSlot = 2;

}  // namespace

Wallet::Wallet(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

std::string Wallet::GetPrimaryText() const {
    return MoneyText(primary_);
}

std::string Wallet::GetSecondaryText() const {
    return MoneyText(secondary_);
}

void Wallet::AddPrimary(int amount) {
    LogInfo("Wallet: {} coins, adding {}", primary_, amount);
    // Stops at the largest `int`: 2147483000 plus 1000 gives 2147483647. The events still tell the
    // full 1000.
    primary_ = SaturatingAdd(primary_, amount);
    PrimaryAdded.Raise(primary_, amount);
    PrimaryChanged.Raise(primary_, amount);
}

void Wallet::SpendPrimary(int amount) {
    LogInfo("Wallet: {} coins, spending {}", primary_, amount);
    // Subtracts in 64 bits so that the difference cannot overflow before it is clamped. Spending
    // 80 from 50 leaves -30.
    primary_ = SaturateToInt(std::int64_t{primary_} - amount);
    PrimarySpent.Raise(primary_, amount);
    PrimaryChanged.Raise(primary_, amount);
    GameManager::Instance->Save(fmt::format("coins spent: {}", amount));
}

void Wallet::AddSecondary(int amount) {
    secondary_ = SaturatingAdd(secondary_, amount);
    SecondaryChanged.Raise(secondary_);
    // Counted before the save, so that the balance and the statistic are written together.
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().secondCurrencyEarned, amount);
    GameManager::Instance->Save("gems added");
}

void Wallet::SpendSecondary(int amount) {
    secondary_ = SaturateToInt(std::int64_t{secondary_} - amount);
    SecondaryChanged.Raise(secondary_);
    GameManager::Instance->Save("gems spent");
}

void Wallet::TriggerOfferPurchase() {
    // Once the state is `Used`, a second call ends here and grants nothing.
    if (!IsOfferAvailable()) return;
    LogInfo("Wallet: the one-time offer is taken");
    // Used before the pack is given, so that the purchase's own save keeps both.
    offerState_ = WalletOfferState::Used;
    StoreManager::Instance->GrantItem(
        GameManager::Instance->GetPurchaseState().GetCoinPackId(kOfferedCoinPackSlot));
}

const Task<>& Wallet::GetCompanion() {
    // A finished task is kept and returned again, so `SetPendingOffer` has to come before the
    // first call. Only `Dispose` clears the task.
    if (!offerTask_.IsValid()) offerTask_ = ClaimPendingOfferAsync();
    return offerTask_;
}

Task<> Wallet::ClaimPendingOfferAsync() {
    const bool due = SaveCoordinator::Instance->IsLoaded() && offerStatus_ == 0 && pendingOffer_;
    if (!due || !SocialProfile::Instance->IsSessionReady()) co_return;

    const FormFields fields(1, std::pair<std::string, std::string>("value", *pendingOffer_));
    const Task<WebResponse> request =
        WebRequestHelper::SendAsync(SocialProfile::Instance->CreateAuthorizedClient(), WebMethod::Post,
                                    ServiceSettings::GetProfileUrl() + "/claim", WebContent::Form(fields));
    const WebResponse response = co_await request;
    // Any other status leaves `offerStatus_` at 0, and the kept task means that `GetCompanion`
    // does not try again.
    if (response.status == HttpStatus::kOk || response.status == HttpStatus::kCreated)
        offerStatus_ = response.status;
}

void Wallet::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    userWriter.SetInt32(kPrimaryKey, primary_);
    userWriter.SetInt32(kSecondaryKey, secondary_);
    sharedWriter.SetInt32(kOfferKey, static_cast<int>(offerState_));
}

void Wallet::Read(IKeyValueReader& reader) {
    // Missing keys read as 0: empty balances and no offer. No event is raised, so listeners do not
    // hear of loaded balances.
    int offerState = 0;
    reader.TryGetInt32(kPrimaryKey, primary_, 0);
    reader.TryGetInt32(kSecondaryKey, secondary_, 0);
    reader.TryGetInt32(kOfferKey, offerState, 0);
    offerState_ = static_cast<WalletOfferState>(offerState);
}

}  // namespace game
