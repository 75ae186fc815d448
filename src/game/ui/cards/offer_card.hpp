#pragma once

#include <memory>
#include <string>

#include "game/ui/cards/card_panel.hpp"

namespace game {

struct RunChoice;

/// One stake that a race can be driven for: its prize, and a button with its entry fee.
class OfferCard final : public CardPanel {
public:
    /// The offer must outlive the card.
    explicit OfferCard(const RunChoice& offer, std::string name = {});

    Event<OfferCard&> Clicked;

    const RunChoice& GetOffer() const { return *offer_; }
    /// Does not redraw the card.
    void SetOffer(const RunChoice& offer) { offer_ = &offer; }
    const std::shared_ptr<TextButton>& GetButton() const { return button_; }

private:
    const RunChoice* offer_;
    std::shared_ptr<TextButton> button_;
};

}  // namespace game
