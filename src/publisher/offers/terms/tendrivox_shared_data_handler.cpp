/*
 * Keeps the player's age standing as a number in two nested records of the store, in the form
 * {"userData": {"userAgeCriteria": {"ageCompliance": 2}}}. Reading treats missing records as
 * Unknown.
 */
#include "publisher/offers/terms/tendrivox_shared_data_handler.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

constexpr const char* kUserKey = "userData";
constexpr const char* kCriteriaKey = "userAgeCriteria";
constexpr const char* kTypeKey = "ageCompliance";

}  // namespace

const char* GetName(AgeCompliance compliance) {
    if (compliance == AgeCompliance::Under) return "under";
    return compliance == AgeCompliance::Over ? "over" : "unknown";
}

AgeCompliance TendrivoxSharedDataHandler::GetUserAgeCompliance() const {
    const Json* user = ReadRecord(store_->GetDictionary(), kUserKey);
    const Json* criteria = user ? ReadRecord(*user, kCriteriaKey) : nullptr;
    const auto stored =
        static_cast<AgeCompliance>(criteria ? ReadInteger(*criteria, kTypeKey).value_or(0) : 0);
    // The number comes from a file and may be outside the enum: a stored 7 is read as Unknown.
    return stored == AgeCompliance::Under || stored == AgeCompliance::Over ? stored : AgeCompliance::Unknown;
}

void TendrivoxSharedDataHandler::SetUserAgeCompliance(AgeCompliance compliance) {
    Json user;
    user[kCriteriaKey][kTypeKey] = compliance;
    // Replaces the whole user record, not just the one field; the write that follows puts the
    // change on disk.
    store_->GetDictionary()[kUserKey] = std::move(user);
    store_->WriteToFile();
}

}  // namespace offers
