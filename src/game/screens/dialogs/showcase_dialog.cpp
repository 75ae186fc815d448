/*
 * Lays out an announcement around a centre picture, with turning rays behind it and a flag on
 * either side. Title, flags and text are placed from the spot where the centre picture first
 * stands, and the last three lines then move the pictures. Whatever is placed from the centre
 * picture therefore has to come before that move.
 */
#include "game/screens/dialogs/showcase_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/screens/dialogs/rays.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units, from the centre picture where it first stands.
constexpr float kTitleAbove = 125;
constexpr float kSideGap = 10;
constexpr float kTextBelow = 60;
constexpr float kTextMargin = 30;
// Then the picture rises, and the flags close in on it.
constexpr float kCentreRise = 35;
constexpr float kSideShift = 30;

constexpr float kRaysScale = 2.5f;

}  // namespace

ShowcaseDialog::ShowcaseDialog() : MessageDialogBase("ShowcaseDialog") {
    // Comes first, because the width read below and the centring of the picture depend on it.
    SetSize(ScreenSize());
    const float middle = GetWidth() / 2;
    AddRays(*this, kRaysScale);
    const auto centre = AddImage(*this, "showcase_centre"_region, CentredIn(*this));
    centre->SetName("ShowcaseCentre");

    FittedLabel& title = GetTitle();
    SetTitle("Races unlocked!"_text);
    title.SetColor(Color::Orange);
    title.BringToFront();
    title.SetPlacement(TopCentre(middle, centre->GetY() - kTitleAbove));
    GetFrame().SetOpacity(0);

    const auto left =
        AddImage(*this, "showcase_left"_region, TopRight(centre->GetX() - kSideGap, centre->GetY()));
    const auto right =
        AddImage(*this, "showcase_right"_region, TopLeft(centre->GetRight() + kSideGap, centre->GetY()));
    left->SetName("ShowcaseLeft");
    right->SetName("ShowcaseRight");
    // Anchored by its lower edge, so further lines grow upwards towards the picture.
    AddLabel(*this,
             "Beat other drivers to the bay and win gems. You will find the races in the main menu."_text,
             BottomCentre(middle, centre->GetBottom() + kTextBelow),
             // Wrapped at its width, however many lines that takes.
             {UiStyle::LabelFont, Color::White, GetWidth() - kTextMargin, GetHeight()});

    TextButton& button = GetMainButton();
    button.BringToFront();
    BottomCentre(middle, ScreenSize().y - UiStyle::PopupInset).Apply(button);
    button.SetOpacity(1);

    // The text keeps its place while the picture rises by 35, which leaves its lower edge 95 units
    // below the picture instead of 60. The flags stood 10 units clear of the picture and move in
    // by 30, so they end up overlapping it by 20.
    centre->SetY(centre->GetY() - kCentreRise);
    left->SetX(left->GetX() + kSideShift);
    right->SetX(right->GetX() - kSideShift);
}

}  // namespace game
