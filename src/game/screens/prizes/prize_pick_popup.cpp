/*
 * Runs a pay, pick and repeat loop on top of PrizeBoard. A pay button goes through TryPay, which
 * notes a price without taking it; the scenery or the old board then slides out and ShowNewBoard
 * brings in a fresh one. Picking a card takes the noted price, and the revealed prize brings up
 * the second panel, whose pay button starts the loop again. Between the panels neither is visible,
 * and that is how the focus and back handling know that the cards are in play. Hiding the popup
 * ends it through Release.
 */
#include "game/screens/prizes/prize_pick_popup.hpp"

#include <string>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/popups/purchase_helper.hpp"
#include "game/screens/prizes/prize_board.hpp"
#include "game/screens/prizes/reward_slot_panel.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// Units.
constexpr float kCaptionGap = 5;
// From the right edge of the balance to that of the popup.
constexpr float kBalanceMargin = 100;

constexpr float kPriceIconScale = 0.6f;
constexpr float kRaysScale = 4;
constexpr float kDecorationScale = 0.6f;
constexpr float kDecorationTiltDegrees = -10;
constexpr Color kRearDecorationTint{170, 170, 170};
/// Of the screen's width.
constexpr float kBackgroundTravel = -0.75f;

constexpr TimeSpan kRaysPeriod = TimeSpan::FromSeconds(8);
constexpr TimeSpan kSlideTime = TimeSpan::FromMilliseconds(300);

}  // namespace

PrizePickPopup::PrizePickPopup(bool free) : PopupBase("PrizePickPopup"), free_(free) {
    BuildBackground();

    first_ = BuildPanel(free, "Pick a card, win a prize!"_text);
    OnClick(lifetime_, first_.pay, [this] { OnFirstPick(); });

    second_ = BuildPanel(false, "Play again?"_text);
    // Centres the button between its old right edge and the popup's: in a popup 800 wide, a button
    // that ended at 500 gets its centre at 650. The lower left is where the board's prize lands.
    second_.pay->SetXAnchored((second_.pay->GetRight() + GetWidth()) / 2, Anchor::Centre);
    second_.root->SetVisible(false);
    OnClick(lifetime_, second_.pay, [this] { OnPickAgain(); });

    balance_ = AddAt(*first_.root, std::make_shared<SecondaryCurrencyButton>(false, false),
                     TopRight(GetWidth() - kBalanceMargin, UiStyle::PopupInset));
    // Built after the balance is placed, because it takes the balance's position.
    purchaseHelper_ = std::make_unique<PurchaseHelper>(balance_->GetX(), balance_->GetY());
    lifetime_ += Shown.Subscribe([this] { OnFocusGained(); });
    lifetime_ += Hidden.Subscribe([this] { OnFocusLost(); });
}

// Defined here, where PurchaseHelper is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
PrizePickPopup::~PrizePickPopup() = default;

void PrizePickPopup::BuildBackground() {
    background_ = Add("Background");
    background_->SetSize(GetSize());
    const auto rays = AddImage(*background_, "rays_large"_region, CentredIn(*this), kRaysScale);
    animations_ += StopOnRelease(Spin(*rays, kRaysPeriod));

    const auto addDecoration = [this] {
        auto board = AddAt(*background_, std::make_shared<PrizeBoard>(false), CentredIn(*this));
        board->SetScale(kDecorationScale);
        return board;
    };
    // The first board added lies behind the second, hence the darker tint.
    addDecoration()->SetColor(kRearDecorationTint);
    addDecoration()->SetRotationDegrees(kDecorationTiltDegrees);
}

PrizePickPopup::Panel PrizePickPopup::BuildPanel(bool free, std::string_view captionKey) {
    const auto root = Add("Panel");
    root->SetSize(GetSize());
    const auto close = OnClick(lifetime_, AddBackTab(*root), [this] { OnClose(); });
    close->SetVisible(!free);

    const auto pay =
        AddAt(*root, free ? UiStyle::CreateGreenTextButton("Free"_text) : UiStyle::CreateGreenButton(),
              CentreButtonPlace());
    pay->SetName("Pay");
    if (!free) {
        AddGemAmount(*pay, std::to_string(GameManager::Instance->GetSpendCost()), CentredIn(*pay),
                     {UiStyle::ValueFont}, kPriceIconScale);
    }
    // The caption is a child of the button with its bottom 5 units above the button's top, so it
    // follows when the second panel's button is moved.
    AddLabel(*pay, captionKey, BottomCentre(pay->GetWidth() / 2, -kCaptionGap),
             {UiStyle::CaptionFont, Color::White, pay->GetWidth()});
    return {root, close, pay};
}

// Null while a board or the background slides and while a card is being picked, since both roots
// are hidden then.
const PrizePickPopup::Panel* PrizePickPopup::GetVisiblePanel() const {
    if (first_.root->IsSelfVisible()) return &first_;
    return second_.root->IsSelfVisible() ? &second_ : nullptr;
}

// Checks the balance and notes the price. With 3 gems and a cost of 5 it offers the purchase and
// returns false, leaving the panel up and nothing owed anew. A free pick owes 0, and clearing
// free_ makes the next one cost the full price.
bool PrizePickPopup::TryPay() {
    const int amount = free_ ? 0 : GameManager::Instance->GetSpendCost();
    if (Wallet::Instance->GetSecondary() < amount) {
        if (purchaseHelper_) purchaseHelper_->Show();
        return false;
    }
    priceOwed_ = amount;
    free_ = false;
    return true;
}

void PrizePickPopup::OnFirstPick() {
    if (!TryPay()) return;
    first_.root->SetVisible(false);
    // The first panel stays hidden from now on, so the balance moves to the second and reappears
    // with it. Both roots have the popup's size, which keeps its place the same.
    second_.root->AddChild(balance_);
    animations_ += StopOnRelease(background_->Animate<MoveByTween>(
        kSlideTime, Vector2{kBackgroundTravel * GetWidth(), 0}, [this] { OnBackgroundGone(); },
        EasingKind::EaseIn));
}

void PrizePickPopup::OnPickAgain() {
    if (!TryPay()) return;
    second_.root->SetVisible(false);
    // The overlay covers the screen and is a child of the board, so it would slide along with it.
    board_->HideOverlay();
    // The board's centre ends half a popup width beyond the left edge: at a width of 800, at x =
    // -400.
    animations_ += StopOnRelease(board_->Animate<MoveToTween>(
        kSlideTime, Vector2{-GetWidth() / 2, board_->GetRestCentre().y}, [this] { OnBoardGone(); },
        EasingKind::EaseIn));
}

void PrizePickPopup::OnBackgroundGone() {
    ShowNewBoard();
    // The slide covers three quarters of the width, so a quarter of the background would still
    // show.
    background_->SetVisible(false);
}

void PrizePickPopup::OnBoardGone() {
    ShowNewBoard();
}

void PrizePickPopup::OnBoardArrived() {
    board_->ShowPrompt();
}

void PrizePickPopup::OnClose() {
    // Only its own animations stop, with the popup: clearing the game's would leave whatever moves behind it
    // halfway, and never tell it so.
    RequestClose();
}

void PrizePickPopup::OnFocusGained() {
    if (purchaseHelper_) purchaseHelper_->Attach();
}

void PrizePickPopup::OnFocusLost() {
    // Detach must come before Release, which gives the helper up.
    if (purchaseHelper_) purchaseHelper_->Detach();
    Release();
}

void PrizePickPopup::ShowNewBoard() {
    RemoveBoard();
    const auto board = std::make_shared<PrizeBoard>(true, balance_.get());
    const Vector2 rest = board->GetRestCentre();
    // Starts with its left edge on the popup's right edge, already at its resting height, so the
    // slide is level.
    board_ = AddAt(*this, board, MiddleLeft(GetWidth(), rest.y));
    // The card raises this inside its save hold, so price and prize are saved together. The
    // exchange leaves 0 owed, so one payment cannot be taken twice.
    boardEvents_ += board_->CardPicked.Subscribe(
        [this] { Wallet::Instance->SpendSecondary(std::exchange(priceOwed_, 0)); });
    boardEvents_ += board_->RewardRevealed.Subscribe([this] { OnRewardRevealed(); });
    animations_ += StopOnRelease(board_->Animate<MoveToTween>(
        kSlideTime, rest, [this] { OnBoardArrived(); }, EasingKind::EaseOut));
    RestartFocus();
}

void PrizePickPopup::RemoveBoard() {
    // Events go first, so nothing the old board does while it is disposed of reaches the popup.
    // Without a board the rest does nothing.
    boardEvents_.Clear();
    if (const auto board = std::exchange(board_, nullptr)) {
        board->Dispose();
        board->SetParent(nullptr);
    }
}

void PrizePickPopup::OnRewardRevealed() {
    second_.root->SetVisible(true);
    // The board was added after the panel and would otherwise cover it.
    second_.root->BringToFront();
    RestartFocus();
}

void PrizePickPopup::Release() {
    // Stopping the slides first keeps their callbacks from bringing in a new board during the
    // teardown.
    animations_.Clear();
    if (const auto helper = std::move(purchaseHelper_)) helper->Release();
    balance_->Release();
    RemoveBoard();
}

bool PrizePickPopup::HandleBack() {
    if (const Panel* panel = GetVisiblePanel()) panel->close->PerformClick();
    // Back counts as handled even while no panel is visible, so it cannot interrupt a pick.
    return true;
}

FocusGrid PrizePickPopup::GetGrid() {
    if (const Panel* panel = GetVisiblePanel()) return {{panel->close}, {panel->pay}};
    // One row of cards, or one empty row while the background is still sliding out.
    FocusGrid grid(1);
    if (board_) grid.front().assign(board_->GetCards().begin(), board_->GetCards().end());
    return grid;
}

UiElement* PrizePickPopup::GetFocusedElement() {
    if (const Panel* panel = GetVisiblePanel()) return panel->pay.get();
    // The middle card: of five, index 5 / 2 = 2, the third.
    return board_ ? board_->GetCards()[board_->GetCards().size() / 2].get() : nullptr;
}

}  // namespace game
