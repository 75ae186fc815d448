#include "publisher/offers/incentives/incentive.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

// JSON keys by field.
constexpr const char* kNameKey = "incentiveName";
constexpr const char* kSourceKey = "sourceAppId";
constexpr const char* kDestinationKey = "destinationAppId";
constexpr const char* kStoreKey = "destinationStoreId";
constexpr const char* kTrackingKey = "trackingLink";
constexpr const char* kStatusKey = "status";

}  // namespace

Incentive Incentive::FromJson(const Json& object) {
    Incentive incentive;
    if (!object.is_object()) return incentive;
    incentive.name = FindString(object, kNameKey);
    incentive.sourceAppId = FindString(object, kSourceKey);
    incentive.destAppId = FindString(object, kDestinationKey);
    incentive.destStoreId = FindString(object, kStoreKey);
    incentive.trackingLink = FindString(object, kTrackingKey);
    incentive.status = FindString(object, kStatusKey);
    return incentive;
}

std::optional<Incentive> Incentive::FromJsonData(std::string_view bytes) {
    const Json object = Json::parse(bytes, nullptr, false);
    if (object.is_discarded()) {
        LogWarning("[Incentive] Unable to read JSON from data");
        return std::nullopt;
    }
    if (!object.is_object()) {
        LogWarning("[Incentive] Unable to map JSON to Incentive {} - {}", object.type_name(),
                   "not an object");
        return std::nullopt;
    }
    return FromJson(object);
}

std::string Incentive::ToJsonData() const {
    Json object = Json::object();
    WriteOptional(object, kNameKey, name);
    WriteOptional(object, kSourceKey, sourceAppId);
    WriteOptional(object, kDestinationKey, destAppId);
    WriteOptional(object, kStoreKey, destStoreId);
    WriteOptional(object, kTrackingKey, trackingLink);
    WriteOptional(object, kStatusKey, status);
    return object.dump();
}

IncentiveState Incentive::GetCurrentState() const {
    if (status == "available") return IncentiveState::Available;
    if (status == "pending") return IncentiveState::Pending;
    if (status == "criteria_met") return IncentiveState::CriteriaMet;
    return IncentiveState::Unknown;
}

}  // namespace offers
