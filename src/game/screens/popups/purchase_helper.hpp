#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "game/prelude.hpp"
#include "game/screens/popups/rewarded_video.hpp"

namespace game {

class StorePopup;

/// Offers gems, for money or for a video, to a player who is short of them.
///
/// Stay attached while the scene is deactivated for the video, or its gem is never paid.
class PurchaseHelper {
public:
    /// The popup shows the balance with its top-left corner there, over the owner's own.
    PurchaseHelper(float x, float y);
    ~PurchaseHelper();

    /// The offer has closed, with or without gems.
    Event<> Finished;

    void Show();
    /// Starts and stops following the store and the videos. Both may be repeated.
    void Attach();
    void Detach();
    /// Nothing is shown any more after this.
    void Release();

private:
    void Close();

    std::shared_ptr<StorePopup> popup_;
    RewardedVideo video_;
    Lifetime attached_;
    Lifetime lifetime_;
};

}  // namespace game
