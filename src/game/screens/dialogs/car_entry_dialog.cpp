/*
 * Stacks a title, the car's name and its picture from top to bottom on the message dialog's frame.
 * Each part is placed from the bottom edge of the one above, so they must be built in this order.
 */
#include "game/screens/dialogs/car_entry_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kNameGap = 30;

}  // namespace

CarEntryDialog::CarEntryDialog(const CarCatalogEntry& car) : MessageDialogBase("Car " + car.GetName()) {
    SetTitle("New car!"_text);
    const auto name =
        AddLabel(*this, car.GetName(), TopCentre(GetWidth() / 2, GetTitle().GetBottom() + kNameGap),
                 {UiStyle::TitleFont, UiStyle::BlueButtonColor, GetWidth()});
    // The car at the size it drives in a level, under its name.
    const auto picture = Add<ImageElement>(std::string_view(), "CarPicture");
    // The region is set before the picture is placed, since centring goes by the picture's width.
    picture->SetRegion(car.BuildPreview());
    TopCentre(GetWidth() / 2, name->GetBottom()).Apply(*picture);
}

}  // namespace game
