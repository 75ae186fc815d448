#pragma once

namespace offers {

/// What an application's content asks of the terms and age gate.
enum class ComplianceLevel {
    FullyCompliant = 0,  ///< no gate at all
    AgeSensitive = 1,    ///< asks the age, and lets younger players pass
    AgeGated = 2,        ///< asks the age, and refuses younger players
    FullyCompliantChildSafeContent = 3,
    FullyCompliantAdultContent = 4,
};

constexpr bool AsksForAge(ComplianceLevel level) {
    return level == ComplianceLevel::AgeSensitive || level == ComplianceLevel::AgeGated;
}

}  // namespace offers
