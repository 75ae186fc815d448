/*
 * Runs the opening of a prize box, from covered cards to pieces lying in their album pictures.
 * `SetStack` claims and saves the prizes first, and then `Deal` lays out a card for each. A click
 * leads through `OnCardClicked` to `OnRevealed`, and a later one through `Place` to `OnPlaced`.
 * The inventory is thus ahead of the screen, and the flags in `cards_` hold back what the player
 * has not yet seen happen. `Finish` reports the complete sets and closes the popup by way of the
 * awards.
 */
#include "game/screens/album/drag_pieces_popup.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/inventory/prize.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/album/album_picture.hpp"
#include "game/screens/album/piece_image.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

/// The backdrop is a screen of its own here.
constexpr float kDim = 1;
// Units.
constexpr float kMargin = 20;
constexpr float kTopBarHeight = 96;
constexpr Vector2 kButtonSize{200, 64};
constexpr float kTitleWidth = 440;
constexpr float kNoteHeight = 52;
constexpr float kCardSide = 168;
constexpr float kCardGap = 14;
constexpr float kBoardWidth = 560;
constexpr float kFrameWidth = 10;
constexpr float kTokenWidth = 24;

}  // namespace

DragPiecesPopup::DragPiecesPopup()
    : PopupBase("DragPiecesPopup", kDim), awards_(std::make_shared<AwardQueuePopup>("AlbumAwards")) {
    const Vector2 size = GetSize();
    const float barY = kTopBarHeight / 2;
    // Only `PopupBase` has added children so far, so the first child is one of its own.
    GetChildren().front()->SetColor(UiStyle::ScreenBackgroundColor);
    title_ = AddLabel(*this, "", Centred(size.x / 2, barY), {UiStyle::TitleFont, Color::White, kTitleWidth});
    tokens_ = Add<IconTextPanel>(UiStyle::ValueFont, "", "icon_token"_region, 1.0f);
    tokens_->SetTextColor(Color::White);
    tokens_->SetPlacement(Centred(kMargin + kButtonSize.x / 2, barY));
    tradeButton_ = AddAt(*this,
                         UiStyle::CreateGreenTextButtonSized("Trade for a box"_text, UiStyle::CaptionFont,
                                                             kButtonSize.x / 1.2f, kButtonSize.y, "Trade"),
                         TopCentre(kMargin + kButtonSize.x / 2, kTopBarHeight));
    doneButton_ = AddAt(*this,
                        UiStyle::CreateBlueTextButtonSized("Done"_text, UiStyle::LabelFont, kButtonSize.x,
                                                           kButtonSize.y, "Done"),
                        MiddleRight(size.x - kMargin, barY));
    lifetime_ += tradeButton_->Click.Subscribe([this] { TradeTokens(); });
    lifetime_ += doneButton_->Click.Subscribe([this] { Finish(); });

    // Worked out from the bottom edge upwards. With a height of 720, the note starts at 720 - 20 -
    // 168 - 52 = 480, which leaves the board 384 below the top bar.
    const float noteTop = size.y - kMargin - kCardSide - kNoteHeight;
    note_ = AddLabel(*this, "", Centred(size.x / 2, noteTop + kNoteHeight / 2),
                     {UiStyle::LabelFont, Color::White, size.x - 2 * kMargin});
    board_ = Add("Board");
    board_->SetSize(kBoardWidth, noteTop - kTopBarHeight);
    TopCentre(size.x / 2, kTopBarHeight).Apply(*board_);
}

void DragPiecesPopup::SetStack(PrizeBox box) {
    Claim(box);
    title_->SetText(box.GetTitle());
    note_->SetText("Tap a card to turn it over"_text);
    picture_.reset();
    board_->RemoveAllChildren();
    AddImage(*board_, box.GetName(), CentredIn(*board_));
    Deal();
    RefreshTokens();
}

void DragPiecesPopup::Claim(PrizeBox& box) {
    for (const Card& card : cards_) card.image->SetParent(nullptr);
    cards_.clear();
    box.Sort();
    for (const Prize* prize : box.GetPrizes()) {
        // Has to be asked before `ClaimAll`, after which the new pieces would count as owned too.
        // A prize without a set is never a duplicate.
        const bool duplicate = prize->GetSet() && prize->IsOwned();
        if (duplicate) ProfileRoot::Items().AddToken();
        cards_.push_back({.prize = prize, .duplicate = duplicate});
    }
    box.ClaimAll();
    // Prizes and tokens are saved before any card is turned over, so leaving early loses none of
    // them.
    GameManager::Instance->Save("prize box opened");
}

void DragPiecesPopup::Deal() {
    dealt_.Clear();
    std::vector<UiElementPtr> images;
    for (Card& card : cards_) {
        card.image = Add<PieceImage>(*card.prize, kCardSide, FormatText("Prize{0}", images.size() + 1));
        // The handlers keep references into `cards_`, so the vector must not grow or shrink while
        // cards are in play. `Claim` fills it completely before this loop.
        dealt_ += card.image->Click.Subscribe([this, &card] { OnCardClicked(card); });
        images.push_back(card.image);
    }
    ArrangeRow(images, kCardGap, Centred(GetWidth() / 2, GetHeight() - kMargin - kCardSide / 2));
    // Read only after `ArrangeRow` has moved the images, since this is where a card returns after
    // a short drag.
    for (Card& card : cards_) card.home = card.image->GetCentre();
}

void DragPiecesPopup::Attach() {
    Detach();
    // Achievements reported while this is subscribed collect in `awards_`, which `Finish` opens.
    attached_ += ProfileRoot::Achievements().Changed.Subscribe(
        [this](const AchievementDefinition& achievement) { awards_->AddAchievement(achievement); });
}

void DragPiecesPopup::Release() {
    Detach();
    dealt_.Clear();
    awardsOpen_.Reset();
}

void DragPiecesPopup::OnCardClicked(Card& card) {
    PieceImage& image = *card.image;
    if (image.IsCovered()) return image.Reveal(dealt_.Guard([this, &card] { OnRevealed(card); }));
    if (card.placed) return;
    // A drag counts once the card's centre has risen by at least half a card, 84 units. With its
    // home at 600, a card dropped at 550 flies back, and one dropped at 500 is placed. A plain tap
    // places it too.
    const bool droppedShort = image.WasDragged() && image.GetCentreY() > card.home.y - kCardSide / 2;
    // Cleared after the test above, so that the next tap is not taken for a drag.
    image.ForgetDrag();
    if (droppedShort) return image.FlyTo(card.home, image.GetWidth());
    Place(card);
}

void DragPiecesPopup::OnRevealed(Card& card) {
    const PieceSet* set = card.prize->GetSet();
    if (!set) {
        // Without a set there is no picture to go to. Marking the card as placed keeps later
        // clicks away from `Place`, which needs a set.
        card.placed = true;
        note_->SetText("A little extra for you!"_text);
        EngineServices::UiHost->GetFocusManager().ResetToLayer();
        return;
    }
    card.image->SetDraggable(true);
    ShowPicture(*set);
    note_->SetText(card.duplicate ? "You have this piece already. Tap it to get a token."_text
                                  : "A new piece! Drag it into its picture."_text);
}

void DragPiecesPopup::Place(Card& card) {
    // Comes first, because the target below is worked out from `picture_`, which may still show
    // another set or nothing.
    ShowPicture(*card.prize->GetSet());
    card.image->SetDraggable(false);
    // No second click may start another flight while this one is under way.
    card.image->SetEnabled(false);
    card.image->BringToFront();
    // The slot is given in the board's coordinates, while the card is a child of the popup, so the
    // board's position is added.
    const Vector2 slot = board_->GetPosition() + picture_->GetSlotCentre(*card.prize);
    card.image->FlyTo(card.duplicate ? tokens_->GetCentre() : slot,
                      card.duplicate ? kTokenWidth : picture_->GetSlotSize().x,
                      dealt_.Guard([this, &card] { OnPlaced(card); }));
}

void DragPiecesPopup::OnPlaced(Card& card) {
    // Set before the picture is redrawn and the tokens are counted, as both look at this flag.
    card.placed = true;
    card.image->SetVisible(false);
    AudioManager::Instance->Play(SoundNames::kPiecePlaced);
    // The board may have moved on to another card's picture meanwhile.
    const PieceSet& set = picture_->GetSet();
    // Draws the picture again so that the piece now shows in its slot. `set` refers to the piece
    // set and not to the old picture, so it stays valid when `picture_` is replaced.
    ShowPicture(set);
    const bool complete =
        std::ranges::all_of(set.GetPieces(), [this](const Prize* piece) { return IsInAlbum(*piece); });
    // The note changes only if the board still shows this card's picture; otherwise it belongs to
    // another card.
    if (&set == card.prize->GetSet())
        note_->SetText(complete && !card.duplicate ? "Picture complete!"_text : "");
    RefreshTokens();
    EngineServices::UiHost->GetFocusManager().ResetToLayer();
}

void DragPiecesPopup::ShowPicture(const PieceSet& set) {
    board_->RemoveAllChildren();
    const Vector2 frame{2 * kFrameWidth, 2 * kFrameWidth};
    // The picture gets the board less the frame on both sides, 560 - 20 = 540 units of width.
    picture_ = std::make_shared<AlbumPicture>(set, board_->GetSize() - frame,
                                              [this](const Prize& piece) { return IsInAlbum(piece); });
    AddAt(*board_, UiStyle::CreatePanel(picture_->GetSize() + frame, UiStyle::CardColor), CentredIn(*board_));
    AddAt(*board_, picture_, CentredIn(*board_));
}

/// As the player sees it: a new piece is not there until it has been put there.
bool DragPiecesPopup::IsInAlbum(const Prize& piece) const {
    const auto card = std::ranges::find(cards_, &piece, &Card::prize);
    // Pieces not dealt here go by ownership. A dealt duplicate was in the album before, and a
    // dealt new piece counts only once it is placed, although it is already owned.
    return card == cards_.end() ? piece.IsOwned() : card->duplicate || card->placed;
}

void DragPiecesPopup::RefreshTokens() {
    const auto onTheirWay =
        std::ranges::count_if(cards_, [](const Card& card) { return card.duplicate && !card.placed; });
    // `Claim` has already credited the tokens, so those of duplicates not yet placed are taken
    // off. With 7 owned and 2 still on their way, the panel shows 5.
    const int count = ProfileRoot::Items().GetTokenCount() - static_cast<int>(onTheirWay);
    tokens_->SetText(FormatText("{0} / {1}", count, Inventory::kTokensPerBox));
    tradeButton_->SetVisible(count >= Inventory::kTokensPerBox);
}

void DragPiecesPopup::TradeTokens() {
    if (!ProfileRoot::Items().TryConsumeTen()) return;
    ProfileRoot::Items().Add(ItemKind::Mixed, 1);
    // Saved only after both steps, so that the spent tokens and the new box are written together.
    GameManager::Instance->Save("tokens traded");
    AudioManager::Instance->Play(SoundNames::kCardPrize);
    note_->SetText("A new box is waiting with your prize boxes"_text);
    RefreshTokens();
    EngineServices::UiHost->GetFocusManager().ResetToLayer();
}

void DragPiecesPopup::Finish() {
    // Reported before the awards open, so that an achievement earned by this count can still join
    // their queue.
    ProfileRoot::Achievements().Report(AchievementKind::CompleteSets,
                                       ProfileRoot::Items().GetCompleteSetCount());
    GameManager::Instance->Save("album updated");
    // Let go first: the awards may close as they open, and the last box's subscription would close them
    // again.
    awardsOpen_.Reset();
    awardsOpen_ = OpenPopup(awards_, [this] {
        awards_->ResetLists();
        RequestClose();
    });
}

bool DragPiecesPopup::HandleBack() {
    Finish();
    return true;
}

FocusGrid DragPiecesPopup::GetGrid() {
    FocusGrid grid = {{tradeButton_, doneButton_}, {}};
    for (const Card& card : cards_) {
        // Placed cards are hidden or have nothing left to do, so focus passes them by.
        if (!card.placed) grid.back().emplace_back(card.image);
    }
    return grid;
}

UiElement* DragPiecesPopup::GetFocusedElement() {
    // Focus goes to the first card still to be dealt with, and to the Done button when none is
    // left.
    const auto next = std::ranges::find(cards_, false, &Card::placed);
    if (next == cards_.end()) return doneButton_.get();
    return next->image.get();
}

}  // namespace game
