#include "game/level/menu/gallery_pages.hpp"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/screens/career/level_unlock_popup.hpp"
#include "game/screens/popups/content_popup.hpp"
#include "game/screens/popups/first_arrival_popup.hpp"
#include "game/screens/popups/rank_popup.hpp"
#include "game/screens/popups/store_popup.hpp"
#include "game/screens/race_menu/item_reveal_popup.hpp"
#include "game/screens/sample_pages.hpp"
#include "game/ui/overlays/menu_loading_popup.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr int kSampleLockedLevel = 120;
constexpr int kSampleCoins = 5;
/// The pages that name the level in play, such as the pause screen's title, are built for this one while
/// the player has not chosen any yet.
constexpr int kSampleLevel = 12;

/// Samples that only vary another page, or that the menu's own screens open.
constexpr std::string_view kLeftOut[] = {"race-display",    "results-full",    "race-lost",
                                         "race-second",     "prize-pick-free", "award-races",
                                         "offer-prize-box", "help-album",      "help-races"};

UiElementPtr CreateUnlockPage() {
    const auto& packs = ProfileRoot::Levels().GetPaidPacks();
    const auto pack = std::ranges::find_if(
        packs, [](const PaidLevelPack* each) { return each->Contains(kSampleLockedLevel); });
    return std::make_shared<LevelUnlockPopup>(kSampleLockedLevel, pack == packs.end() ? nullptr : *pack);
}

UiElementPtr CreateRewardPage() {
    const auto popup = std::make_shared<ContentPopup>();
    popup->SetContent(kSampleCoins, RewardKind::Coins);
    return popup;
}

UiElementPtr CreateStorePage() {
    const Vector2 balance{ScreenSize().x - UiStyle::ListRightMargin - UiStyle::WalletButtonSize.x,
                          UiStyle::MenuEdgeMargin};
    return std::make_shared<StorePopup>(balance.x, balance.y);
}

/// Lends the game a level for the time it is alive, if it has none of its own: a title never says "Level 0".
class LentLevel {
public:
    LentLevel() : lent_(GameManager::Instance->GetCurrentLevel() == 0) {
        if (lent_) GameManager::Instance->SetCurrentLevel(kSampleLevel);
    }
    ~LentLevel() {
        if (lent_) GameManager::Instance->SetCurrentLevel(0);
    }
    LentLevel(const LentLevel&) = delete;
    LentLevel& operator=(const LentLevel&) = delete;

private:
    bool lent_;
};

}  // namespace

std::vector<UiElementPtr> CreateGalleryPages() {
    const LentLevel level;
    std::vector<UiElementPtr> pages = {std::make_shared<RankPopup>(),
                                       std::make_shared<ItemRevealPopup>(std::make_shared<RunSettings>())};
    for (const SamplePage& sample : GetLevelSamplePages()) {
        if (std::ranges::find(kLeftOut, sample.name) != std::end(kLeftOut)) continue;
        pages.emplace_back(sample.create())->SetName(sample.name);
    }
    pages.insert(pages.end(), {CreateUnlockPage(), CreateRewardPage(), CreateStorePage(),
                               std::make_shared<FirstArrivalPopup>(), std::make_shared<MenuLoadingPopup>()});
    return pages;
}

}  // namespace game
