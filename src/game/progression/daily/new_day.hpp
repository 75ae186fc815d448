#pragma once

#include "base/calendar.hpp"

namespace game {

/// Whether a later day than that of the stored midnight has begun. A clock set back never gives a new day.
inline bool IsNewDaySince(base::DateTime midnight) {
    return (base::Calendar::Now() - midnight).GetDays() >= 1;
}

}  // namespace game
