#pragma once

#include <string>

#include "publisher/offers/prelude.hpp"

namespace offers {

/// Facts about the game itself.
struct ApplicationUtils {
    /// The game's version, or `unknown`.
    static std::string GetBundleVersion();
    /// The game's id at the publisher.
    static std::string GetBundleId();
};

}  // namespace offers
