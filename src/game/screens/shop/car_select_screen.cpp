/*
 * Shows the cars in a scrolling grid and decides what follows a choice. A click on a locked car
 * opens the prize popup, while a changed selection closes the screen and may lead to an
 * advertising break. Three flags carry that decision across the visible and hidden phases: whether
 * the player is leaving by choice, whether the store was opened from here, and whether a purchase
 * was made. The widgets are built in the constructor, whereas the event subscriptions last from
 * LoadContent to UnloadContent.
 */
#include "game/screens/shop/car_select_screen.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/pacing/break_occasion.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/prizes/prize_pick_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/screens/shop/store_item_screen.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/cards/car_select_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr int kCarsPerRow = 3;

// Units.
constexpr int kRowGap = 24;
constexpr float kCellGap = 48;
constexpr float kRowMargin = 30;
constexpr float kThumbWidth = 10;

}  // namespace

CarSelectScreen::CarSelectScreen() : TitledScreen(kName, "Choose your car"_text) {
    BuildCarList();
    balanceButton_ = AddAt(*this, std::make_shared<SecondaryCurrencyButton>(true, true),
                           MiddleRight(GetWidth() - UiStyle::ListRightMargin, GetHeaderHeight() / 2));
    OnClick(lifetime_, balanceButton_, [this] { OpenStoreItemScreen(); });
    // Needs the button in place, since the title may only reach as far as its left edge.
    LimitTitle(balanceButton_->GetX());
    SetVisible(false);
}

void CarSelectScreen::BuildCarList() {
    carList_ = GetContent().Add<ScrollList>("Cars");
    carList_->SetSpacing(kRowGap);
    carList_->SetThumb(ImageElement("scroll_thumb"_region));

    const auto& cars = ProfileRoot::Cars().GetEntries();
    const Vector2 cellSize = UiStyle::CarSelectPanelSize;
    // Takes one row of cars per pass. Seven cars give rows starting at 0, 3 and 6, the last
    // holding a single car; an empty catalogue gives no rows.
    for (std::size_t first = 0; first < cars.size(); first += kCarsPerRow) {
        const auto row = std::make_shared<UiElement>("CarRow");
        row->SetSize(GetWidth() - kRowMargin, cellSize.y);
        // Centre of the first of three columns, one step left of the middle. With a row 800 wide
        // and cells 200 wide, the centres are 152, 400 and 648. A short last row starts at the
        // same place, so its cars stay in line with the columns above.
        float x = row->GetWidth() / 2 - (cellSize.x + kCellGap);
        for (std::size_t i = first; i < std::min(first + kCarsPerRow, cars.size()); ++i) {
            const auto cell = AddAt(*row, std::make_shared<CarSelectPanel>(*cars[i]), TopCentre(x, 0));
            lifetime_ += cell->LockedClicked.Subscribe([this] { OpenPrizePick(); });
            cells_.push_back(cell);
            x += cellSize.x + kCellGap;
        }
        carList_->AddItem(row);
    }
    carList_->SetViewportSize(kThumbWidth, GetContent().GetHeight() - 2 * UiStyle::ListMargin);
    TopCentre(GetContent().GetWidth() / 2, UiStyle::ListMargin).Apply(*carList_);
}

bool CarSelectScreen::LoadContent() {
    loaded_ += StoreManager::Instance->Purchased.Subscribe([this] { purchaseMade_ = true; });
    loaded_ += ProfileRoot::Cars().SelectionChanged.Subscribe([this] { OnSelectionChanged(); });
    loaded_ += Shown.Subscribe([this] { OnShown(); });
    loaded_ += Hidden.Subscribe([this] { OnHidden(); });
    return true;
}

// Handlers go first, so that nothing below can call back into a half-dismantled screen. Moving
// each pointer into a local leaves the member null before the object is touched, which also makes
// Update return early afterwards.
void CarSelectScreen::UnloadContent() {
    loaded_.Clear();
    prizeClosed_.Reset();
    if (const auto popup = std::move(prizePopup_)) DismissPopup(*popup);
    if (const auto balance = std::move(balanceButton_)) balance->Release();
    if (const auto list = std::move(carList_)) list->SetParent(nullptr);
    for (const auto& cell : cells_) cell->Release();
    cells_.clear();
}

void CarSelectScreen::Update(const GameTime& gameTime) {
    if (!carList_) return;
    carList_->Update(gameTime);
    FollowMouseWheel(*carList_);
}

void CarSelectScreen::OpenPrizePick() {
    prizePopup_ = std::make_shared<PrizePickPopup>(false);
    // The popup is held until it closes, because OnSelectionChanged asks whether it is visible.
    prizeClosed_ = OpenPopup(prizePopup_, [this] { prizePopup_.reset(); });
}

void CarSelectScreen::OpenStoreItemScreen() {
    // Remembered so that the next OnShown can tell a return from the store from a fresh visit.
    storeVisited_ = true;
    NavigateTo(StoreItemScreen::kName);
}

void CarSelectScreen::OnSelectionChanged() {
    // A car won in the prize game is selected too, but the player is not done with the screen then.
    if (!IsVisible() || (prizePopup_ && prizePopup_->IsVisible())) return;
    // Set before the close request, so that OnHidden finds it however soon the screen is hidden.
    leaving_ = true;
    RequestClose();
}

void CarSelectScreen::OnShown() {
    // A purchase counts for this visit only. Coming back from the store keeps purchaseMade_, while
    // any other showing clears it, so an older purchase does not suppress the break.
    if (!std::exchange(storeVisited_, false)) purchaseMade_ = false;
    leaving_ = false;
}

void CarSelectScreen::OnHidden() {
    // A trip to the store hides the screen as well, but leaving_ is false then and no break is
    // asked for. The exchange resets the flag, so one choice leads to one request at most.
    if (std::exchange(leaving_, false) && !purchaseMade_)
        PacingService::Instance->ShowBreak(BreakOccasion::LeaveCarSelect);
}

}  // namespace game
