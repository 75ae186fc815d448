/*
 * Offers the ways into a locked paid pack, and supplies the pack row that the level list uses too.
 * Rebuild lays out the rows from the pack and the video state; it runs on each showing, after a
 * watched video, and when a timed check finds that the offer of a video has changed. level_ is the
 * level that the next video opens and moves on after each one. Row subscriptions last until the
 * next Rebuild, while the timer and the store subscription last until the popup is hidden.
 */
#include "game/screens/career/level_unlock_popup.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/lifetime.hpp"
#include "base/name_family.hpp"
#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/career/level_select_screen.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/services/store/store_offer_entry.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/bases/titled_screen.hpp"
#include "game/ui/rows/claim_row_button.hpp"
#include "game/ui/rows/value_button.hpp"

namespace game {
namespace {

constexpr TimeSpan kVideoCheckInterval = TimeSpan::FromSeconds(1);
/// One for each paid pack, products 3 to 5.
constexpr NameFamily kPackPictures{"row_pack_{0}"_region, 1, 3};
// Keeps pictures and products in step: there must be one picture for each id from the first level
// pack up to the first coin pack.
static_assert(ProductId::kFirstLevelPack + kPackPictures.GetCount() == ProductId::kFirstCoinPack);

}  // namespace

std::shared_ptr<ValueButton> CreatePackRow(const PaidLevelPack& pack, Lifetime& lifetime) {
    const int productId = pack.GetProductId();
    // The picture number counts from the first pack product. With that product at 3, product 4
    // gives 4 - 3 + 1 = 2, hence row_pack_2.
    const StoreOfferEntry entry{
        FormatText(kPackPictures.format, productId - ProductId::kFirstLevelPack + kPackPictures.first),
        productId, static_cast<int>(pack.GetLevels().size())};
    auto row = std::make_shared<ValueButton>(entry);
    row->SetValue(StoreManager::Instance->GetPriceText(productId));
    // The handler shares ownership of the row, which therefore lives at least until the lifetime
    // is cleared. The event can concern another product, so the id is compared first.
    lifetime += StoreManager::Instance->PriceChanged.Subscribe([row, productId](const PriceInfo& price) {
        if (price.id == productId) row->SetValue(price.priceText);
    });
    return row;
}

// list_ is created inside page_, so page_ must stay declared before it.
LevelUnlockPopup::LevelUnlockPopup(int level, const PaidLevelPack* pack)
    : PopupBase("LevelUnlockPopup"),
      level_(level),
      pack_(pack),
      page_(Add<TitledScreen>("Page", pack ? pack->GetName() : "Levels"_text)),
      list_(page_->GetContent().Add<MenuList>(Orientation::Vertical)) {
    lifetime_ += page_->CloseRequested.Subscribe([this] { RequestClose(); });
    lifetime_ += Shown.Subscribe([this] { OnShown(); });
    lifetime_ += Hidden.Subscribe([this] { whileShown_.Clear(); });
}

// Searches in pack order. The 0 for none works because CanOfferVideo accepts only levels above 0.
int LevelUnlockPopup::FindFirstLocked(const PaidLevelPack& pack) {
    const auto locked = std::ranges::find(pack.GetLevels(), false, &PackLevelEntry::unlockedSingly);
    return locked == pack.GetLevels().end() ? 0 : locked->levelNumber;
}

void LevelUnlockPopup::OnShown() {
    // Keeps a second Shown without a Hidden between from doubling the subscriptions.
    whileShown_.Clear();
    whileShown_ +=
        FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { list_->Update(time); });
    // The next video takes a moment to arrive after one has been watched.
    whileShown_ += EngineServices::Scheduler->Every(kVideoCheckInterval, [this] {
        // Compared with what the list shows now, so the rows are not replaced every second for
        // nothing.
        if (CanOfferVideo() != videoOffered_) Rebuild();
    });
    whileShown_ += video_.Follow([this] { OnVideoWatched(); });
    whileShown_ += StoreManager::Instance->Purchased.Subscribe([this] {
        // Not at once: the store's own screen is still above this one.
        if (pack_ && pack_->IsUnlocked())
            whileShown_ += EngineServices::Scheduler->After({}, [this] { RequestClose(); });
    });
    Rebuild();
}

bool LevelUnlockPopup::CanOfferVideo() const {
    return level_ > 0 && PacingService::IsFixedZoneAvailable();
}

void LevelUnlockPopup::Rebuild() {
    rowLifetime_.Clear();
    std::vector<UiElementPtr> rows;
    const auto add = [&](const std::shared_ptr<ClickableControl>& row, std::function<void()> action) {
        rowLifetime_ += row->Click.Subscribe(std::move(action));
        rows.push_back(row);
    };
    if (pack_) {
        const auto buy = CreatePackRow(*pack_, rowLifetime_);
        buy->SetName("BuyPack");
        add(buy, [this] { StoreManager::Instance->PurchaseItem(pack_->GetProductId()); });
        for (const PackLevelEntry& entry : pack_->GetLevels()) {
            // The other levels stay out of the list until a video or the purchase opens them.
            if (!entry.unlockedSingly) continue;
            add(CreateLevelRow(entry.levelNumber),
                [this, level = entry.levelNumber] { LevelChosen.Raise(level); });
        }
    }
    // Remembered for the timer, which compares later answers with it.
    videoOffered_ = CanOfferVideo();
    if (videoOffered_) {
        const auto claim = std::make_shared<ClaimRowButton>(PackLevelEntry{level_});
        claim->SetName("Video");
        add(claim, [this] { video_.Start(); });
    }
    list_->ReplaceItems(rows);
}

// The unlock must come before the search, or FindFirstLocked would find the same level again. When
// level 11 of 11 to 13 has just been opened, level_ becomes 12. After the last one, or without a
// pack, it is 0 and the video row goes away.
void LevelUnlockPopup::OnVideoWatched() {
    ProfileRoot::Levels().UnlockSingleLevel(level_);
    GameManager::Instance->Save("level unlocked");
    level_ = pack_ ? FindFirstLocked(*pack_) : 0;
    Rebuild();
}

FocusGrid LevelUnlockPopup::GetGrid() {
    return {{page_->GetBackButton()}, {list_}};
}

UiElement* LevelUnlockPopup::GetFocusedElement() {
    // Without a pack and without a video there are no rows, so the focus goes to the back button.
    if (list_->GetItems().empty()) return page_->GetBackButton().get();
    return list_.get();
}

}  // namespace game
