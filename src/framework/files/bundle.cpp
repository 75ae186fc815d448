/*
 * Turns bundle paths into real ones and reads the files behind them. Each lookup goes through
 * Resolve to one static root, which GetRoot works out when it is empty and SetRoot replaces.
 */
#include "framework/files/bundle.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "framework/content/content_load_error.hpp"

namespace framework {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

const std::filesystem::path& Bundle::GetRoot() {
    if (Root().empty()) {
        // A program at /opt/game/bin/app gives /opt/game/share/brellivantor.
        const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        Root() = programs.parent_path() / "share" / "brellivantor";
    }
    return Root();
}

void Bundle::SetRoot(std::filesystem::path root) {
    // An empty root makes GetRoot work it out again, so it is stored as it is. A relative one is
    // made absolute now, so a later change of working directory does not move it.
    Root() = root.empty() ? std::move(root) : std::filesystem::absolute(root);
}

std::filesystem::path Bundle::Resolve(const std::filesystem::path& path) {
    return GetRoot() / path;
}

bool Bundle::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(path), error);
}

std::ifstream Bundle::OpenStream(const std::filesystem::path& path) {
    if (!Exists(path)) throw ContentLoadError(Resolve(path), "no such file");
    std::ifstream stream(Resolve(path), std::ios::binary);
    if (!stream) throw ContentLoadError(Resolve(path), std::strerror(errno));
    return stream;
}

std::string Bundle::ReadAll(const std::filesystem::path& path) {
    std::ifstream stream = OpenStream(path);
    std::string bytes(std::filesystem::file_size(Resolve(path)), '\0');
    // Fails when the file has shrunk since its size was taken; an empty file gives an empty
    // string.
    if (!stream.read(bytes.data(), std::ssize(bytes)))
        throw ContentLoadError(Resolve(path), "could not be read");
    return bytes;
}

}  // namespace framework
