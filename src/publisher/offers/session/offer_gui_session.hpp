#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "publisher/offers/feed/offer_config.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace offers {

/// What an offers GUI may ask the session about its offers. Without a session every answer is "none".
/// `released` lists the identifiers of the offers whose bubbles the GUI has already let go.
struct OfferGUISession {
    static bool OfferDataAvailable();
    /// Offers whose bubble has not been released yet in this session.
    static std::size_t RemainingNewOffersToDisplay();
    static bool HasOfferBeenDisplayed(const std::string& identifier);
    /// The first offer, in the session's order, that is ready and not released; null when none is.
    static std::shared_ptr<OfferData> NextOfferDataFromListUsingFilter(
        const std::vector<std::string>& released);
    /// Whether the next `count` offers after the released ones are all ready, in order. Running out after at
    /// least one ready offer counts as yes.
    static bool AreOffersWithCountAvailableAndReadyInOrderAfter(std::size_t count,
                                                                const std::vector<std::string>& released);
    /// Null until a feed reply with a configuration has come.
    static std::shared_ptr<const OfferConfig> GetOfferConfig();
};

}  // namespace offers
