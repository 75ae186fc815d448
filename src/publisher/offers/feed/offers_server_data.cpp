#include "publisher/offers/feed/offers_server_data.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"

namespace offers {

std::optional<OffersServerData> OffersServerData::FromReply(std::string_view body) {
    const auto reply = ParseJson(body);
    const Json* data = reply ? ReadRecord(*reply, "data") : nullptr;
    if (!data) return std::nullopt;

    OffersServerData result;
    if (const Json* offers = FindMember(*data, "offers"); offers && offers->is_array()) {
        for (const Json& offer : *offers) {
            if (offer.is_object()) result.offers.push_back(OfferData::FromJson(offer));
        }
    }
    if (const Json* config = ReadRecord(*data, "offerConfig"))
        result.offerConfig = std::make_shared<const OfferConfig>(OfferConfig::FromJson(*config));
    return result;
}

}  // namespace offers
