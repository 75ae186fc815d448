#pragma once

#include <filesystem>
#include <memory>

#include "base/json.hpp"

namespace base {

/// What a service remembers between starts: a JSON object of tables, in a file that only its owner can read.
/// A damaged file is moved aside and the state starts empty.
class StateFile {
public:
    explicit StateFile(std::filesystem::path path);
    ~StateFile();

    /// The object of that name, made empty if it is missing or is something else. Asking for another table
    /// may move it.
    Json& GetTable(const std::string& name);

    /// Throws `std::runtime_error` on failure, and then goes back to what the file holds.
    void Save();
    /// The same, but answers false.
    [[nodiscard]] bool TrySave();

private:
    Json& GetRoot();

    std::filesystem::path path_;
    std::unique_ptr<Json> root_;  // read on first use
    bool damagedFileInTheWay_ = false;
};

}  // namespace base
