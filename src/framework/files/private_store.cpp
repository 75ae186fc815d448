/*
 * Opens, checks and deletes files in the data folder by name. Each operation gets its path from
 * GetPath, which rejects a bad name before the file is touched, and both ways of writing call
 * MakeFolders first through one helper.
 */
#include "framework/files/private_store.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "framework/prelude.hpp"

namespace framework {
namespace {

std::ofstream OpenForWriting(const std::filesystem::path& path, std::ios::openmode mode) {
    MakeFolders(path.parent_path());
    return OpenFileForWriting(path, mode);
}

}  // namespace

std::filesystem::path PrivateStore::GetPath(std::string_view name) {
    const std::filesystem::path relative(name);
    // Compares whole path elements, so "saves/../x" is refused while "a..b" passes. An absolute
    // name would replace the data folder in the join below, and a zero byte would cut the path
    // short in a system call.
    if (name.empty() || name.find('\0') != std::string_view::npos || relative.is_absolute() ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw std::invalid_argument("not the name of a file in the data folder: " + std::string(name));
    }
    return DataFolder::Get() / relative;
}

bool PrivateStore::Exists(std::string_view name) {
    std::error_code error;
    // The error code turns a file system failure into false; a bad name still throws.
    return std::filesystem::is_regular_file(GetPath(name), error);
}

std::ifstream PrivateStore::Open(std::string_view name) {
    return OpenFileForReading(GetPath(name));
}

std::ofstream PrivateStore::Create(std::string_view name) {
    return OpenForWriting(GetPath(name), std::ios::trunc);
}

std::ofstream PrivateStore::Append(std::string_view name) {
    return OpenForWriting(GetPath(name), std::ios::app);
}

bool PrivateStore::Delete(std::string_view name) {
    std::error_code error;
    const bool removed = std::filesystem::remove(GetPath(name), error);
    // A file that was not there sets no error, so it returns false without a warning.
    if (error) LogWarning("Cannot delete {}: {}", name, error.message());
    return removed;
}

}  // namespace framework
