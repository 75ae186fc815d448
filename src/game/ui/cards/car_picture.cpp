/*
 * Draws one preview region twice: a tinted copy, lowered a little, serves as the shadow, and the
 * picture is added after it to lie on top.
 */
#include "game/ui/cards/car_picture.hpp"

#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kLockedOpacity = 0.5f;

}  // namespace

CarPicture::CarPicture(const CarCatalogEntry& car, Color shadowColor) {
    shadow_ = Add<ImageElement>();
    shadow_->SetColor(shadowColor);
    image_ = Add<ImageElement>();
    SetCar(car);
}

void CarPicture::SetCar(const CarCatalogEntry& car) {
    const TextureRegionPtr region = car.BuildPreview();
    for (const auto& part : {shadow_, image_}) {
        part->SetRegion(region);
        part->SetScale(kScale);
        part->SetCentre(0, part == shadow_ ? kShadowDrop : 0);
    }
}

float CarPicture::GetShadowBottom() const {
    // Half the enlarged height below the shadow's centre: at Y 100 with a region 80 high, 100 + 5
    // + 60 = 165.
    return GetY() + kShadowDrop + shadow_->GetHeight() * kScale / 2;
}

// Works both ways: false brings back the shadow, full opacity and the untinted picture.
void CarPicture::SetLocked(bool locked) {
    shadow_->SetVisible(!locked);
    image_->SetOpacity(locked ? kLockedOpacity : 1);
    image_->SetColor(locked ? UiStyle::Shade : Color::White);
}

}  // namespace game
