#pragma once

#include <memory>

#include "engine/ui/controls/image_element.hpp"
#include "game/prelude.hpp"

namespace game {

class CarCatalogEntry;

/// A car seen from above, enlarged, over its shadow. The element has no size: its position is the car's
/// centre.
class CarPicture final : public UiElement {
public:
    static constexpr float kScale = 1.5f;
    /// How far the shadow lies below the car.
    static constexpr float kShadowDrop = 5;

    CarPicture(const CarCatalogEntry& car, Color shadowColor);

    void SetCar(const CarCatalogEntry& car);
    /// In the parent's units.
    float GetShadowBottom() const;
    /// A faint silhouette without a shadow.
    void SetLocked(bool locked);

private:
    std::shared_ptr<ImageElement> shadow_;
    std::shared_ptr<ImageElement> image_;
};

}  // namespace game
