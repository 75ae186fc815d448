/*
 * Builds sample pages of the game's popups and level screens, each paired with the backdrop it is
 * shown on. CreateGalleryPages puts a few menu popups first, then the level samples that are not
 * left out, then more menu popups. The level samples share kLevelBackdrop, a marker rather than a
 * screen name, for which CreateLevelBackdrop makes the picture. That picture comes from the
 * texture cache and stays there until ReleaseLevelBackdrop unloads it by the same path.
 */
#include "game/level/menu/gallery_pages.hpp"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/texture_cache.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/screens/career/level_unlock_popup.hpp"
#include "game/screens/menu/screen_names.hpp"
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
constexpr const char* kBackdropMap = "maps/city_camp";

/// Samples that only vary another page, or that the menu's own screens open.
constexpr std::string_view kLeftOut[] = {"race-display",    "results-full",    "race-lost",
                                         "race-second",     "prize-pick-free", "award-races",
                                         "offer-prize-box", "help-album",      "help-races"};

UiElementPtr CreateUnlockPage() {
    const auto& packs = ProfileRoot::Levels().GetPaidPacks();
    // The first paid pack that contains the sample level is used. If none does, the popup gets a
    // null pack.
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
    // This is the top left corner of a wallet button set against the right margin. On a screen 800
    // wide, with a margin of 20 and a button 150 wide, x is 800 - 20 - 150 = 630.
    const Vector2 balance{ScreenSize().x - UiStyle::ListRightMargin - UiStyle::WalletButtonSize.x,
                          UiStyle::MenuEdgeMargin};
    return std::make_shared<StorePopup>(balance.x, balance.y);
}

/// Lends the game a level for the time it is alive, if it has none of its own: a title never says "Level 0".
class LentLevel {
public:
    // Level 0 stands for no level chosen. The answer is remembered, so the destructor resets only
    // what was lent here and leaves a level of the player's own untouched.
    LentLevel() : lent_(GameManager::Instance->GetCurrentLevel() == 0) {
        if (lent_) GameManager::Instance->SetCurrentLevel(kSampleLevel);
    }
    ~LentLevel() {
        if (lent_) GameManager::Instance->SetCurrentLevel(0);
    }
    // A copy would set the level back to 0 at its own end, while the first object still lends it.
    LentLevel(const LentLevel&) = delete;
    LentLevel& operator=(const LentLevel&) = delete;

private:
    bool lent_;
};

}  // namespace

std::vector<GalleryPage> CreateGalleryPages() {
    // This has to stand before the pages are built, since it lends the level until the function
    // returns. Afterwards the game is back to its own value, so a page must take the level's name
    // while it is constructed.
    const LentLevel level;
    std::vector<GalleryPage> pages = {
        {std::make_shared<RankPopup>(), ScreenNames::kLevelSelect},
        {std::make_shared<ItemRevealPopup>(std::make_shared<RunSettings>()), ScreenNames::kRunMode}};
    for (const SamplePage& sample : GetLevelSamplePages()) {
        if (std::ranges::find(kLeftOut, sample.name) != std::end(kLeftOut)) continue;
        pages.push_back({sample.create(), kLevelBackdrop});
        // The sample's name replaces whatever the page called itself, which keeps pages of the
        // same class apart.
        pages.back().page->SetName(sample.name);
    }
    pages.insert(pages.end(), {{CreateUnlockPage(), ScreenNames::kLevelSelect},
                               {CreateRewardPage(), ScreenNames::kDailyRewards},
                               {CreateStorePage(), ScreenNames::kRunMode},
                               {std::make_shared<FirstArrivalPopup>(), ScreenNames::kMainMenu},
                               {std::make_shared<MenuLoadingPopup>(), ScreenNames::kMainMenu}});
    return pages;
}

UiElementPtr CreateLevelBackdrop() {
    auto backdrop = std::make_shared<UiElement>(std::string(kLevelBackdrop));
    backdrop->SetSize(ScreenSize());
    const TextureRegionPtr map = EngineServices::TextureCache->GetRegion(kBackdropMap);
    // The region may be a part of a larger texture, so its own x and y are added to the cut below.
    const Rectangle& whole = map->GetSourceRectangle();
    // Cuts the largest centred piece with the screen's proportions. For a 1000 by 1000 map and a
    // 1600 by 800 screen, shape is 2, width is min(1000, 2000) = 1000 and height is 500, cut from
    // 250 down. For an 800 by 1600 screen, shape is 0.5, so width is 500 and height 1000, cut from
    // 250 across.
    const float shape = backdrop->GetWidth() / backdrop->GetHeight();
    const int width = std::min(whole.width, static_cast<int>(static_cast<float>(whole.height) * shape));
    const int height = static_cast<int>(static_cast<float>(width) / shape);
    const Rectangle middle{whole.x + (whole.width - width) / 2, whole.y + (whole.height - height) / 2, width,
                           height};
    const auto image = std::make_shared<ImageElement>();
    image->SetRegion(std::make_shared<TextureRegion>(map->GetTexture(), middle));
    // The piece already has the screen's shape, apart from rounding to whole pixels, so filling
    // the screen does not visibly stretch it.
    image->FitToSize(backdrop->GetSize());
    AddAt(*backdrop, image, CentredIn(*backdrop));
    return backdrop;
}

void ReleaseLevelBackdrop() {
    EngineServices::TextureCache->Unload(kBackdropMap);
}

}  // namespace game
