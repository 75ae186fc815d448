/*
 * Keeps the player's cars, unlocks them, and saves and restores both the unlocked set and the
 * selection. Unlocking goes through each entry, which reports back to the catalogue so that
 * EntryUnlocked is raised. The list needs at least one car before Read or LockAllButFirst, and a
 * selection must exist before Write, which dereferences it.
 */
#include "game/progression/cars/car_catalog.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/strings.hpp"
#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/key_value_writer.hpp"

namespace game {
namespace {

constexpr const char* kUnlockedKey = "cars.unlocked";
constexpr const char* kSelectedKey = "cars.selected";

}  // namespace

int CarCatalog::CountUnlocked() const {
    return static_cast<int>(std::ranges::count_if(entries_, &CarCatalogEntry::IsUnlocked));
}

CarCatalogEntry* CarCatalog::FindById(std::string_view id) const {
    const auto found = std::ranges::find(entries_, id, &CarCatalogEntry::GetId);
    return found == entries_.end() ? nullptr : found->get();
}

void CarCatalog::Select(CarCatalogEntry& entry) {
    // Stored before the event, so listeners already see the new car in GetSelected.
    selected_ = &entry;
    SelectionChanged.Raise();
}

void CarCatalog::SelectById(std::string_view id) {
    if (CarCatalogEntry* entry = FindById(id)) Select(*entry);
}

void CarCatalog::UnlockByCode(int code) {
    // Codes can repeat, and the first entry in list order wins; later cars with the same code stay
    // as they are.
    const auto found = std::ranges::find(entries_, code, &CarCatalogEntry::GetCode);
    if (found == entries_.end()) return;
    (*found)->SetUnlocked(true);
    EntryUnlocked.Raise(**found);
}

void CarCatalog::UnlockAll() {
    for (const auto& entry : entries_) entry->SetUnlocked(true);
}

void CarCatalog::LockAllButFirst() {
    for (const auto& entry : entries_) entry->SetUnlocked(false);
    EnsureFirstUnlocked();
}

void CarCatalog::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    std::vector<std::string_view> unlocked;
    for (const auto& entry : entries_) {
        if (entry->IsUnlocked()) unlocked.push_back(entry->GetId());
    }
    // Read splits this list at commas, so an id must not contain one.
    userWriter.SetString(kUnlockedKey, fmt::format("{}", fmt::join(unlocked, ",")));
    sharedWriter.SetString(kSelectedKey, selected_->GetId());
}

void CarCatalog::Read(IKeyValueReader& reader) {
    // Clears the state of an earlier load, since the loop below only adds unlocked cars.
    LockAllButFirst();
    std::string unlocked;
    reader.TryGetString(kUnlockedKey, unlocked, "");
    for (const std::string_view id : Split(unlocked, ",")) {
        if (CarCatalogEntry* entry = FindById(id)) entry->SetUnlocked(true);
    }

    std::string selectedId;
    reader.TryGetString(kSelectedKey, selectedId, "");
    CarCatalogEntry* selected = FindById(selectedId);
    // The selection is saved through the shared writer but the unlocked cars through the user's,
    // so the two may disagree. A car that is unknown or still locked gives way to the first one.
    Select(selected && selected->IsUnlocked() ? *selected : *entries_.front());
}

}  // namespace game
