/*
 * Loads the JSON file at the first access, hands out references into the copy in memory, and
 * writes the whole object back on `Save`. Changes made through `GetTable` last only once `Save`
 * has succeeded.
 */
#include "localservices/state_file.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/files.hpp"

namespace localservices {

StateFile::StateFile(std::filesystem::path path) : path_(std::move(path)) {}

// Defined where the full JSON header is included, since deleting `root_` needs the complete type.
StateFile::~StateFile() = default;

Json& StateFile::GetRoot() {
    if (root_) return *root_;
    auto stored = ParseJson(ReadFile(path_).value_or(""));
    const bool usable = stored && stored->is_object();
    // A file that does not exist just means an empty start. A damaged one that cannot be moved
    // stops the service here, as the next save would overwrite it.
    if (!usable && std::filesystem::exists(path_) && !MoveFileAside(path_)) {
        throw std::runtime_error("its damaged state file is in the way");
    }
    root_ = std::make_unique<Json>(usable ? std::move(*stored) : Json::object());
    return *root_;
}

Json& StateFile::GetTable(const std::string& name) {
    Json& table = GetRoot()[name];
    if (!table.is_object()) table = Json::object();
    return table;
}

void StateFile::Save() {
    if (WriteFileAtomically(path_, DumpJson(GetRoot()), {.ownerOnly = true})) return;
    // Dropping the copy makes the next access read the file again. References from `GetTable` are
    // invalid after this.
    root_.reset();
    throw std::runtime_error("its state could not be saved");
}

}  // namespace localservices
