#pragma once

#include <memory>

#include "publisher/offers/store/data_store.hpp"

namespace offers {

/// Whether the player counts as old enough for anything.
enum class AgeCompliance { Unknown = 0, Under = 1, Over = 2 };

/// `unknown`, `under` or `over`, as the servers read it.
const char* GetName(AgeCompliance compliance);

/// The store through which the terms gate tells the rest of the library about the player's age.
class TendrivoxSharedDataHandler {
public:
    TendrivoxSharedDataHandler() : store_(DataStore::Open("Tendrivox_Shared_DataStore")) {}

    AgeCompliance GetUserAgeCompliance() const;
    void SetUserAgeCompliance(AgeCompliance compliance);

private:
    std::shared_ptr<DataStore> store_;
};

}  // namespace offers
