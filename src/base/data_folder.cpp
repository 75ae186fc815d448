#include "base/data_folder.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace base {
namespace {

constexpr const char* kFolderName = "brellivantor";

std::filesystem::path current;

}  // namespace

const std::filesystem::path& DataFolder::Get() {
    if (!IsSet()) throw std::logic_error("The data folder has not been set.");
    return current;
}

bool DataFolder::IsSet() {
    return !current.empty();
}

void DataFolder::Set(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) {
        throw std::runtime_error(
            fmt::format("Cannot write to the data folder {}: {}", folder.string(), error.message()));
    }
    current = std::filesystem::absolute(folder);
}

void DataFolder::Reset() {
    current.clear();
}

std::filesystem::path DataFolder::GetDefault() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kFolderName;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / kFolderName;
}

}  // namespace base
