#pragma once

#include "publisher/offers/prelude.hpp"

namespace offers {

/// What the offers session tells the game. Calls come on the main thread.
class OfferSessionDelegate {
public:
    virtual ~OfferSessionDelegate() = default;

    /// A full-screen page or the store sheet is about to cover the game.
    virtual void PauseDrawing() = 0;
    /// It has gone again.
    virtual void RestartDrawing() = 0;
    /// The first bubble has been released.
    virtual void OffersReleased() {}
    /// The last released bubble has been activated or closed.
    virtual void OffersClosed() {}
};

}  // namespace offers
