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
constexpr Vector2 kPictureRoom{280, 150};

}  // namespace

CarEntryDialog::CarEntryDialog(const CarCatalogEntry& car) : MessageDialogBase("Car " + car.GetName()) {
    SetTitle("New car!"_text);
    const auto name =
        AddLabel(*this, car.GetName(), TopCentre(GetWidth() / 2, GetTitle().GetBottom() + kNameGap),
                 {UiStyle::TitleFont, UiStyle::BlueButtonColor, GetWidth()});
    const auto picture = Add<ImageElement>();
    picture->SetRegion(car.BuildPreview());
    picture->FitToSize(kPictureRoom);
    picture->SetCentre(GetWidth() / 2, (name->GetBottom() + GetMainButton().GetY()) / 2);
}

}  // namespace game
