#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "publisher/offers/feed/offer_config.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace offers {

/// A whole feed reply: `{"data": {"offers": [...], "offerConfig": {...}}}`.
struct OffersServerData {
    std::vector<std::shared_ptr<OfferData>> offers;
    /// Absent when the reply has none.
    std::shared_ptr<const OfferConfig> offerConfig;

    /// Nothing unless the body is a JSON object whose `data` is an object. Offers that are not objects are
    /// left out.
    static std::optional<OffersServerData> FromReply(std::string_view body);
};

}  // namespace offers
