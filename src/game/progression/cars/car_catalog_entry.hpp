#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/prelude.hpp"

namespace engine {
class TextureRegion;
}

namespace game {

class CarCatalog;

enum class PriceKind { Money = 0, Coins = 1 };

/// A line on a car's card: something that the car has, or the lack of it.
struct CarFeature {
    bool present = false;
    /// Translation keys: the first while present, the second while not.
    std::string presentText;
    std::string absentText;

    const std::string& GetText() const { return present ? presentText : absentText; }
};

/// One of the cars that the player can race.
class CarCatalogEntry {
public:
    CarCatalogEntry(std::string id, std::string name, int code, PriceKind priceKind, int index,
                    CarCatalog& catalog);

    /// Also the name of its object template.
    const std::string& GetId() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The store product that unlocks it. The cars that only prizes unlock repeat the last product's code.
    int GetCode() const { return code_; }
    void SetCode(int code) { code_ = code; }
    PriceKind GetPriceKind() const { return priceKind_; }
    void SetPriceKind(PriceKind priceKind) { priceKind_ = priceKind; }
    /// Its place in the catalogue, from 1.
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    /// Told when the car is unlocked.
    CarCatalog& GetCatalog() const { return *catalog_; }
    void SetCatalog(CarCatalog& catalog) { catalog_ = &catalog; }

    bool IsUnlocked() const { return unlocked_; }
    /// True is announced by the catalogue, also for a car that was unlocked before.
    void SetUnlocked(bool unlocked);

    /// Its picture from above, nose to the right. Throws when the content has no such car.
    std::shared_ptr<TextureRegion> BuildPreview() const;
    /// What its card tells of it, read from its template; nothing when the content has no such car.
    std::vector<CarFeature> GetFeatures() const;

private:
    std::string id_;
    std::string name_;
    int code_;
    PriceKind priceKind_;
    int index_;
    CarCatalog* catalog_;
    bool unlocked_ = false;
};

}  // namespace game
