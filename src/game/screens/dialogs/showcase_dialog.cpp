#include "game/screens/dialogs/showcase_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/screens/dialogs/rays.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kCentreRise = 35;
constexpr float kTitleRise = 60;
constexpr float kSideOverlap = 20;
constexpr float kTextGap = 20;
constexpr Vector2 kTextRoom{760, 100};

constexpr float kRaysScale = 2.5f;

}  // namespace

ShowcaseDialog::ShowcaseDialog() : MessageDialogBase("ShowcaseDialog") {
    const Vector2 middle = ScreenSize() / 2;
    AddRays(*this, kRaysScale);

    const auto centre = AddImage(*this, "showcase_centre"_region, Centred(middle.x, middle.y - kCentreRise));
    const auto left =
        AddImage(*this, "showcase_left"_region, MiddleRight(centre->GetX() + kSideOverlap, middle.y));
    AddImage(*this, "showcase_right"_region, MiddleLeft(centre->GetRight() - kSideOverlap, middle.y));

    SetTitle("Races unlocked!"_text);
    FillScreen(centre->GetY() - kTitleRise);
    AddLabel(*this,
             "Beat other drivers to the bay and win gems. You will find the races in the main menu."_text,
             TopCentre(middle.x, left->GetBottom() + kTextGap),
             {UiStyle::LabelFont, Color::White, kTextRoom.x, kTextRoom.y});
}

}  // namespace game
