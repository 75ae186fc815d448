#pragma once

#include <filesystem>
#include <memory>

#include "base/json.hpp"
#include "localservices/prelude.hpp"

namespace localservices {

/// What a service remembers between starts: a JSON object of tables, in a file that only its owner can read.
/// A damaged file is moved aside and the service starts empty.
class StateFile {
public:
    explicit StateFile(std::filesystem::path path);
    ~StateFile();

    /// The object of that name, made empty if it is missing or is something else.
    Json& GetTable(const std::string& name);

    /// Throws `std::runtime_error` on failure, and then goes back to what the file holds.
    void Save();

private:
    Json& GetRoot();

    std::filesystem::path path_;
    std::unique_ptr<Json> root_;  // read on first use
};

}  // namespace localservices
