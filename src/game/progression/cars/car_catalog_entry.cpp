#include "game/progression/cars/car_catalog_entry.hpp"

#include <stdexcept>

#include "engine/content/texture_cache.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"

namespace game {

CarCatalogEntry::CarCatalogEntry(std::string id, std::string name, int code, PriceKind priceKind, int index,
                                 CarCatalog& catalog)
    : id_(std::move(id)),
      name_(std::move(name)),
      code_(code),
      priceKind_(priceKind),
      index_(index),
      catalog_(catalog) {}

void CarCatalogEntry::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    if (unlocked) catalog_.OnEntryUnlocked(*this);
}

std::shared_ptr<TextureRegion> CarCatalogEntry::BuildPreview() const {
    const ObjectTemplate* car = GameManager::Instance->GetObjectTemplates().TryGet(id_);
    if (!car) throw std::runtime_error("The object templates have no car named " + id_);
    const TextureRegionPtr image = EngineServices::TextureCache->GetRegion(car->image);
    return std::make_shared<TextureRegion>(image->GetTexture(), car->GetSourceRect());
}

}  // namespace game
