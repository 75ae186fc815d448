/*
 * Supplies the changes that the tool list shows as buttons. A button's click runs its change on
 * the profile, then passes through one shared tail that tells listeners, saves and asks for a new
 * menu. The changes therefore leave those steps out and touch just their own data.
 */
#include "game/screens/developer/progress_tools_popup.hpp"

#include <vector>

#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/models/level_progress.hpp"
#include "game/core/models/level_record.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/screens/developer/tool_list_popup.hpp"

namespace game {
namespace {

void CompleteEveryLevel() {
    std::vector<LevelRecord> records;
    // Levels count from 1, so the last number equals the count: with 3 levels the records are for
    // 1, 2 and 3.
    for (int level = 1; level <= ProfileRoot::Levels().GetLevelCount(); ++level) {
        records.emplace_back(level, LevelRecord::kTopDisplayGrade, true);
    }
    GameManager::Instance->GetLevelProgress().AddRange(records);
}

void OfferEveryGoal() {
    // First, or the day's own draw would replace them.
    ProfileRoot::Goals().RefreshIfDue();
    ProfileRoot::Goals().ActivateAll();
}

void ClearEveryLevel() {
    LevelProgress& progress = GameManager::Instance->GetLevelProgress();
    progress.Clear();
    // Raised by hand after the clearing, so that listeners read the emptied progress. Resync comes
    // last for the same reason.
    progress.Changed.Raise();
    ProfileRoot::Instance->Resync();
}

}  // namespace

ProgressToolsPopup::ProgressToolsPopup()
    : ToolListPopup("ProgressToolsPopup", "Progress", 2, ListChanges()) {}

std::vector<ToolListPopup::Tool> ProgressToolsPopup::ListChanges() {
    // Takes a plain function pointer, so a lambda passed here must capture nothing. The name
    // serves as the button's text and also goes to Save.
    const auto change = [](const char* name, void (*apply)()) {
        return Tool{name, [name, apply] {
                        // The change has to come first, or the save would store the old state and
                        // the menu could be built from it.
                        apply();
                        GameManager::Instance->RaiseChanged();
                        GameManager::Instance->Save(name);
                        MainGame::Instance->RequestMenuReload();
                    }};
    };
    return {
        change("Offer all goals", OfferEveryGoal),
        change("Draw new goals", [] { ProfileRoot::Goals().Refill(); }),
        change("Complete all levels", CompleteEveryLevel),
        change("Clear all levels", ClearEveryLevel),
        change("Unlock all packs", [] { ProfileRoot::Levels().UnlockAllPacks(); }),
        change("Unlock all cars", [] { ProfileRoot::Cars().UnlockAll(); }),
        change("Reset this player", [] { UserSaveSync::Instance->ResetCurrentUser(); }),
    };
}

}  // namespace game
