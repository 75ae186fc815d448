/*
 * Fills a dialog card with a picture, a notice about the two currencies and one closing button.
 */
#include "game/screens/popups/first_arrival_popup.hpp"

#include "base/content_names.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace game {
namespace {

constexpr Vector2 kSize{720, 480};

}  // namespace

FirstArrivalPopup::FirstArrivalPopup() : DialogPopup("FirstArrivalPopup", "Welcome back!"_text, kSize) {
    SetMessage(
        "store_gems"_region,
        "There are two currencies now. Coins still buy cars and lives. Gems come from goals and daily rewards, and pay for races and prize boxes."_text);
    SetButtons({CloseButton("OK"_text)});
}

bool FirstArrivalPopup::IsWanted() {
    // An exact match, so a save with any other version number, lower or higher, does not get the
    // notice.
    return UserSaveSync::Instance->GetVersion() == UserSaveSync::kOlderVersion;
}

}  // namespace game
