/*
 * Holds one car's identity and unlocked flag, and builds what its card shows from the object
 * template of the same id. Unlocking calls back into the catalogue, so the catalogue must outlive
 * its entries' use. The template is looked up on each call, which needs a running GameManager, and
 * BuildPreview needs the texture cache as well.
 */
#include "game/progression/cars/car_catalog_entry.hpp"

#include <stdexcept>
#include <string_view>

#include "base/content_names.hpp"
#include "engine/content/texture_cache.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"

namespace game {
namespace {

/// Cars up to this long, in units, slip into a bay with room to spare.
constexpr int kShortCarLength = 88;
constexpr std::string_view kElectricEngine = "electric";

}  // namespace

CarCatalogEntry::CarCatalogEntry(std::string id, std::string name, int code, PriceKind priceKind, int index,
                                 CarCatalog& catalog)
    : id_(std::move(id)),
      name_(std::move(name)),
      code_(code),
      priceKind_(priceKind),
      index_(index),
      catalog_(&catalog) {}

void CarCatalogEntry::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    // The flag is set first, so listeners find the car unlocked. Locking is silent.
    if (unlocked) catalog_->OnEntryUnlocked(*this);
}

std::shared_ptr<TextureRegion> CarCatalogEntry::BuildPreview() const {
    const ObjectTemplate* car = GameManager::Instance->GetObjectTemplates().TryGet(id_);
    if (!car) throw std::runtime_error("The object templates have no car named " + id_);
    const TextureRegionPtr image = EngineServices::TextureCache->GetRegion(car->image);
    // The template's region leads to the texture, but the template's own source rectangle decides
    // which part of it is shown.
    return std::make_shared<TextureRegion>(image->GetTexture(), car->GetSourceRect());
}

std::vector<CarFeature> CarCatalogEntry::GetFeatures() const {
    const ObjectTemplate* car = GameManager::Instance->GetObjectTemplates().TryGet(id_);
    if (!car) return {};
    // Both lines are returned whatever the car is like; the flag only picks the wording. A source
    // width of 88 still counts as short, 89 as long.
    return {
        {car->GetSourceRect().width <= kShortCarLength, "Short and easy to park"_text,
         "Long, needs room to park"_text},
        {car->note == kElectricEngine, "Quiet electric motor"_text, "Noisy fuel engine"_text},
    };
}

}  // namespace game
