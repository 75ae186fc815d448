/*
 * Holds a JSON object in memory, read from its file on first use and written back whole on each
 * save.
 */
#include "base/state_file.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/files.hpp"

namespace base {

StateFile::StateFile(std::filesystem::path path) : path_(std::move(path)) {}

StateFile::~StateFile() = default;

Json& StateFile::GetRoot() {
    if (root_) return *root_;
    auto stored = ParseJson(ReadFile(path_).value_or(""));
    const bool usable = stored && stored->is_object();
    // Remembers a damaged file that could not be moved, so that `TrySave` refuses to overwrite it.
    damagedFileInTheWay_ = !usable && !SetUnusableFileAside(path_);
    root_ = std::make_unique<Json>(usable ? std::move(*stored) : Json::object());
    return *root_;
}

Json& StateFile::GetTable(const std::string& name) {
    Json& table = GetRoot()[name];
    if (!table.is_object()) table = Json::object();
    return table;
}

void StateFile::Save() {
    if (!TrySave()) throw std::runtime_error("its state could not be saved");
}

bool StateFile::TrySave() {
    const std::string text = DumpJson(GetRoot());
    if (!damagedFileInTheWay_ && WriteFileAtomically(path_, text, {.ownerOnly = true})) return true;
    // The next access reads the file again. References from `GetTable` are invalid from here on.
    root_.reset();
    return false;
}

}  // namespace base
