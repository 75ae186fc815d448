/*
 * Lists the active goals, or a note when there are none. While shown, the screen listens to the
 * goal manager: a change rebuilds the list, and a requested level or screen is passed on. Buttons
 * only call Pursue or Claim on the manager, and what follows comes back through those events.
 */
#include "game/screens/career/goals_screen.hpp"

#include <memory>
#include <string>
#include <vector>

#include "base/content_names.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/career/goal_entry_panel.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr Vector2 kNoteRoom{700, 120};  // units

}  // namespace

GoalsScreen::GoalsScreen() : MenuScreenBase(ScreenNames::kGoals, "Goals"_text) {
    AddGemBalance();
    AddList(Orientation::Vertical);
    const Vector2 centre = GetContentCentre();
    // Holds the picture and the text together, so one switch shows or hides both.
    emptyNote_ = GetContent().Add("NoGoals");
    AddImage(*emptyNote_, "race_option_4"_region, BottomCentre(centre.x, centre.y));
    AddLabel(*emptyNote_, "All done for today! New goals arrive tomorrow."_text,
             TopCentre(centre.x, centre.y + UiStyle::ListMargin),
             {UiStyle::TitleFont, Color::White, kNoteRoom.x, kNoteRoom.y});
}

void GoalsScreen::OnShown() {
    GoalManager& goals = ProfileRoot::Goals();
    ProfileRoot::Bonus().Refresh();
    // Runs before the handlers are attached; whatever it changes is picked up by the Rebuild at
    // the end.
    goals.RefreshIfDue();
    whileShown_ += goals.Changed.Subscribe([this] { Rebuild(); });
    whileShown_ += goals.LevelRequested.Subscribe([this](int level) {
        // Level 0 is not passed on.
        if (level != 0) LevelChosen.Raise(level);
    });
    whileShown_ += goals.ScreenRequested.Subscribe([this](const std::string& name) { NavigateTo(name); });
    Rebuild();
}

void GoalsScreen::Rebuild() {
    std::vector<UiElementPtr> panels;
    for (const auto& goal : ProfileRoot::Goals().GetActiveGoals()) {
        const auto panel = std::make_shared<GoalEntryPanel>(*goal);
        // The handlers capture the goal because the panel's events do not carry it.
        lifetime_ += panel->GoClicked.Subscribe([goal] { ProfileRoot::Goals().Pursue(*goal); });
        lifetime_ += panel->ClaimClicked.Subscribe([goal] {
            AudioManager::Instance->Play(SoundNames::kCardPrize);
            ProfileRoot::Goals().Claim(*goal);
        });
        panels.push_back(panel);
    }
    // Exactly one of the note and the list is visible. The list is replaced even when empty, so no
    // old panels stay in it.
    emptyNote_->SetVisible(panels.empty());
    GetList().SetVisible(!panels.empty());
    GetList().ReplaceItems(panels);
}

}  // namespace game
