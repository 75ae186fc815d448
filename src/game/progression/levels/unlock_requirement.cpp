/*
 * Decides when a requirement counts as reached and words it for the player. Test latches the flag
 * that Evaluate sets freely, while the text methods pick a row by kind and fill in the threshold,
 * plus the player's live value for progress.
 */
#include "game/progression/levels/unlock_requirement.hpp"

#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"

namespace game {
namespace {

/// By `UnlockKind`.
constexpr struct {
    // Rows are indexed by the enum's value, so they must keep its order.
    const char* description;
    const char* progress;
} kTexts[] = {
    {"Reach rank {0}"_text, "Reach rank {0} ({1}/{2})"_text},
    {"Finish {0} levels"_text, "Finish {0} levels ({1}/{2})"_text},
    {"Win {0} daily bonuses"_text, "Win {0} daily bonuses ({1}/{2})"_text},
};

int GetCurrentValue(UnlockKind kind) {
    switch (kind) {
        case UnlockKind::Rank: return ProfileRoot::Ranks().GetCurrent().imageNumber;
        case UnlockKind::CompletedLevels:
            return GameManager::Instance->GetLevelProgress().GetCompletedCount();
        case UnlockKind::BonusStreak: return ProfileRoot::Bonus().GetStreak();
    }
    return 0;
}

}  // namespace

bool UnlockRequirement::Test(int value) {
    // A low value stops before Evaluate, which would clear the flag. With a threshold of 10
    // already reached, Test(7) answers false but IsReached stays true.
    return value >= threshold_ && Evaluate(value);
}

template <UnlockKind Kind>
std::string RequirementOf<Kind>::GetText() const {
    return TranslateFormat(kTexts[static_cast<int>(Kind)].description, GetThreshold());
}

template <UnlockKind Kind>
std::string RequirementOf<Kind>::GetProgressText() const {
    return LevelPack::FormatProgress(GetThreshold(), GetCurrentValue(Kind),
                                     kTexts[static_cast<int>(Kind)].progress);
}

// The member bodies are visible only here, so a new kind must be instantiated here too or its
// users fail to link.
template class RequirementOf<UnlockKind::Rank>;
template class RequirementOf<UnlockKind::CompletedLevels>;
template class RequirementOf<UnlockKind::BonusStreak>;

}  // namespace game
