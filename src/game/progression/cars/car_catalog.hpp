#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/save/persistable.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"

namespace game {

/// The cars, which of them the player has, and the one selected for races.
class CarCatalog final : public IPersistable {
public:
    /// The store sells this many, from the first.
    static constexpr int kStoreCarCount = 10;

    Event<> SelectionChanged;
    /// Also raised for cars that the player had already, at every load: it does not mean "new car".
    Event<CarCatalogEntry&> EntryUnlocked;

    const std::vector<std::unique_ptr<CarCatalogEntry>>& GetEntries() const { return entries_; }
    int GetCount() const { return static_cast<int>(entries_.size()); }
    int CountUnlocked() const;
    /// Null when there is none.
    CarCatalogEntry* FindById(std::string_view id) const;
    void Add(std::unique_ptr<CarCatalogEntry> entry) { entries_.push_back(std::move(entry)); }

    CarCatalogEntry& GetSelected() const { return *selected_; }
    /// Does not ask whether the car is unlocked.
    void Select(CarCatalogEntry& entry);
    void SelectById(std::string_view id);

    void UnlockByCode(int code);
    void UnlockAll();
    void LockAllButFirst();
    void EnsureFirstUnlocked() { entries_.front()->SetUnlocked(true); }
    void OnEntryUnlocked(CarCatalogEntry& entry) { EntryUnlocked.Raise(entry); }

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    std::vector<std::unique_ptr<CarCatalogEntry>> entries_;
    CarCatalogEntry* selected_ = nullptr;
};

}  // namespace game
