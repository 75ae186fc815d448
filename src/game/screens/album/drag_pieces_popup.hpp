#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class AlbumPicture;
class AwardQueuePopup;
class FittedLabel;
class IconTextPanel;
class PieceImage;
class PieceSet;
class Prize;

/// Opens a prize box: each prize is uncovered, then dragged or tapped into its picture.
/// The prizes are handed out and saved at once, so leaving early loses nothing.
class DragPiecesPopup final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    DragPiecesPopup();

    /// Takes a filled box and claims it. Call it before each showing.
    void SetStack(PrizeBox box);
    /// Starts and stops collecting the achievements to announce. Both may be repeated.
    void Attach();
    void Detach() { attached_.Clear(); }
    void Release();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    struct Card {
        const Prize* prize = nullptr;
        /// A piece that the player had before this box.
        bool duplicate = false;
        bool placed = false;
        Vector2 home{};
        std::shared_ptr<PieceImage> image = {};
    };

    void Claim(PrizeBox& box);
    void Deal();
    void OnCardClicked(Card& card);
    void OnRevealed(Card& card);
    void Place(Card& card);
    void OnPlaced(Card& card);
    void ShowPicture(const PieceSet& set);
    bool IsInAlbum(const Prize& piece) const;
    void RefreshTokens();
    void TradeTokens();
    void Finish();

    std::vector<Card> cards_;
    std::shared_ptr<FittedLabel> title_;
    std::shared_ptr<FittedLabel> note_;
    UiElementPtr board_;
    std::shared_ptr<AlbumPicture> picture_;
    std::shared_ptr<IconTextPanel> tokens_;
    std::shared_ptr<TextButton> tradeButton_;
    std::shared_ptr<TextButton> doneButton_;
    std::shared_ptr<AwardQueuePopup> awards_;
    Subscription awardsOpen_;
    Lifetime dealt_;
    Lifetime attached_;
};

}  // namespace game
