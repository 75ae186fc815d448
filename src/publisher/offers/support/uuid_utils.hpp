#pragma once

#include <optional>
#include <string>

#include "publisher/offers/prelude.hpp"

namespace offers {

/// The advertising identifier of this installation.
struct UUIDUtils {
    /// The setting `publisher.advertising_id` when it is given, where an empty value means that the player
    /// may not be tracked; otherwise a random UUID that is made once and kept in the data folder. Nothing
    /// means: send nothing that identifies the device.
    static std::optional<std::string> GetAdvertisingIdentifier();
};

}  // namespace offers
