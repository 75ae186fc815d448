#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/lifetime.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class Label;
class TextButton;
}  // namespace engine

namespace game {

class AlbumPicture;
class AwardQueuePopup;
class IconTextPanel;
class PieceImage;
class Prize;

/// Opens a prize box: each prize is uncovered, then dragged or tapped into its picture.
/// The prizes are handed out and saved at once, so leaving early loses nothing.
class DragPiecesPopup final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    DragPiecesPopup();
    ~DragPiecesPopup() override;

    /// Takes a filled box and claims it. Call it before each showing.
    void SetStack(PrizeBox box);
    /// Starts and stops collecting the achievements to announce. Both may be repeated.
    void Attach();
    void Detach() { attached_.Clear(); }
    void Release();

    /// Hurries the show along, and closes when it is over.
    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    /// A prize as it was before the box was claimed.
    struct Card {
        const Prize* prize = nullptr;
        bool duplicate = false;
        std::shared_ptr<PieceImage> image;
    };

    void DealCards();
    void Uncover(std::size_t index);
    void ShowPictureOf(const Card& card);
    void Place(std::size_t index);
    void OnPlaced(std::size_t index);
    void RefreshControls();
    void TradeTokens();
    void Finish();
    bool IsWaiting(const Prize& piece) const;
    std::optional<std::size_t> FindNextCard() const;

    std::vector<Card> cards_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> note_;
    UiElementPtr board_;
    UiElementPtr hand_;
    std::shared_ptr<AlbumPicture> picture_;
    std::shared_ptr<IconTextPanel> tokens_;
    std::shared_ptr<TextButton> tradeButton_;
    std::shared_ptr<TextButton> doneButton_;
    std::shared_ptr<AwardQueuePopup> awards_;
    Lifetime attached_;
};

}  // namespace game
