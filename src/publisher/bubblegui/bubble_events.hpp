#pragma once

#include <string>
#include <string_view>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

class BubbleNode;

/// How a bubble left its corner or the intro: the value of an "offerreleased" notice.
enum class ReleaseType { CornerTap, Auto };

/// The notices that pass between the bubbles, their states, the view controller and `OffersGUI`. One
/// `OffersGUI` owns one set, so an old GUI that is still being torn down never reaches a new one. All are
/// raised on the main thread from inside a GUI tick or a touch.
struct BubbleEvents {
    /// The corner bubble has left the corner: the next offer may go there.
    Event<> ShowNextOffer;
    /// A bubble is on its way to the corner; the text is its offer's identifier.
    Event<const std::string&> ShowBadgeNotification;
    Event<BubbleNode&, ReleaseType> OfferReleased;
    /// A bubble was popped; its offer opens half a second later.
    Event<BubbleNode&> ActivateOffer;
    /// A bubble was closed without opening its offer.
    Event<BubbleNode&> CloseOffer;
    Event<BubbleNode&> RemoveNode;
    /// A touch beside every bubble while the grey layer is up.
    Event<> DismissOffers;
    /// Only one bubble pops at a time: these bracket a pop.
    Event<BubbleNode&> OfferActivationTransactionBegin;
    Event<> OfferActivationTransactionEnd;
};

}  // namespace bubblegui
