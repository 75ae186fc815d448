/*
 * Works out how many coins are missing, picks a pack and asks the player. Show does not wait for
 * the dialog; the answer comes later through Answered.
 */
#include "game/services/store/coin_shortfall_offer.hpp"

#include "base/format_text.hpp"
#include "base/saturate.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

Task<> AskAsync(std::string question, int packId) {
    const Task<bool> asking = PlatformCommands::Instance->AskAsync(std::move(question));
    const bool accepted = co_await asking;
    CoinShortfallOffer::Answered.Raise(accepted, packId);
}

}  // namespace

void CoinShortfallOffer::Show(int balance, int price) {
    // Subtracts in 64 bits, as a negative balance could overflow an int. Price 500 and balance 120
    // give 380.
    const int shortfall = SaturateToInt(std::int64_t{price} - balance);
    const StoreCatalogItem* pack = nullptr;
    // Stops at the first pack that covers the shortfall, so the ids must come in rising order of
    // amount. If none is large enough, the last one is offered.
    for (const int id : GameManager::Instance->GetPurchaseState().GetCoinPackIds()) {
        pack = StoreManager::Instance->FindCatalogueItem(id);
        if (pack->GetAmount() >= shortfall) break;
    }
    const std::string question =
        FormatText(Translate("You need {0} more coins. Buy {1} coins for {2}?"_text), MoneyText(shortfall),
                   MoneyText(pack->GetAmount()), pack->GetPriceText());
    AskAsync(question, pack->GetId()).Forget();
}

}  // namespace game
