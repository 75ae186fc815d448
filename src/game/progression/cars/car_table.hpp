#pragma once

namespace game {

class CarCatalog;

/// Adds the game's 45 cars, all locked.
void AddCarTable(CarCatalog& catalog);

}  // namespace game
