#include "base/files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "base/log.hpp"

namespace base {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowSystemError(const char* step) {
    throw std::system_error(errno, std::generic_category(), step);
}

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags, mode_t mode = 0)
        : descriptor_(open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (descriptor_ < 0) ThrowSystemError("open");
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }

    std::string ReadAll(std::size_t sizeLimit) const {
        std::string bytes;
        char buffer[1 << 16];
        while (true) {
            const ssize_t count = read(descriptor_, buffer, sizeof buffer);
            if (count == 0) return bytes;
            if (count < 0 && errno != EINTR) ThrowSystemError("read");
            if (count > 0) bytes.append(buffer, static_cast<std::size_t>(count));
            if (bytes.size() > sizeLimit) throw std::system_error(EFBIG, std::generic_category(), "read");
        }
    }

    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) ThrowSystemError("write");
            if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    /// A FIFO or a device is not what the game keeps its files in.
    void RequireRegularFile() const {
        struct stat info {};
        if (fstat(descriptor_, &info) != 0) ThrowSystemError("stat");
        if (!S_ISREG(info.st_mode)) throw std::runtime_error("it is not a regular file");
    }

    void Sync() const {
        // Some file systems cannot sync a folder, and say so with EINVAL.
        if (fsync(descriptor_) != 0 && errno != EINVAL) ThrowSystemError("sync");
    }

private:
    int descriptor_;
};

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    return path += suffix;
}

/// A second link leaves no moment at which `path` is missing; a copy serves where links are not supported.
void KeepPrevious(const fs::path& path, const fs::path& keepAs) {
    if (keepAs.empty() || !fs::exists(path)) return;
    const fs::path staging = WithSuffix(keepAs, ".tmp");
    fs::remove(staging);
    std::error_code linkError;
    fs::create_hard_link(path, staging, linkError);
    if (linkError) fs::copy_file(path, staging);
    fs::rename(staging, keepAs);
    // Renaming one link of a file onto another leaves both.
    fs::remove(staging);
}

[[noreturn]] void ThrowCannotOpen(const fs::path& path, const char* reason) {
    throw std::runtime_error("cannot open " + path.string() + ": " + reason);
}

/// The stream opens the very file that was checked, through its descriptor, so that nothing can be put in its
/// place meanwhile.
template <typename Stream>
Stream OpenStream(const fs::path& path, int flags, std::ios::openmode mode) {
    const int descriptor = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) ThrowCannotOpen(path, std::strerror(errno));
    struct stat info {};
    const bool regular = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    Stream stream;
    if (regular) stream.open(fmt::format("/proc/self/fd/{}", descriptor), mode | std::ios::binary);
    const int error = errno;
    close(descriptor);
    if (!regular) ThrowCannotOpen(path, "it is not a regular file");
    if (!stream) ThrowCannotOpen(path, std::strerror(error));
    return stream;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path, std::size_t sizeLimit) {
    try {
        // Without O_NONBLOCK, opening a FIFO waits for a writer; a regular file reads the same either way.
        const OpenFile file(path, O_RDONLY | O_NONBLOCK);
        file.RequireRegularFile();
        return file.ReadAll(sizeLimit);
    } catch (const std::system_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory) {
            LogWarning("Cannot read {}: {}", path.string(), error.what());
        }
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        LogWarning("Cannot read {}: {}", path.string(), error.what());
        return std::nullopt;
    }
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, const AtomicWriteOptions& options) {
    const fs::path staging = WithSuffix(path, ".tmp");
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    try {
        fs::create_directories(folder);
        fs::remove(staging);
        {
            const OpenFile file(staging, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                                options.ownerOnly ? 0600 : 0666);
            file.WriteAll(bytes);
            file.Sync();
        }
        KeepPrevious(path, options.keepPreviousAs);
        fs::rename(staging, path);
        OpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
        return true;
    } catch (const std::system_error& error) {
        LogError("Cannot write {}: {}", path.string(), error.what());
        std::error_code ignored;
        fs::remove(staging, ignored);
        return false;
    }
}

std::optional<fs::path> MoveFileAside(const fs::path& path) {
    try {
        fs::path aside;
        int number = 1;
        do {
            aside = WithSuffix(path, fmt::format(".damaged-{}", number++));
        } while (fs::exists(aside));
        fs::rename(path, aside);
        LogWarning("{} is damaged and was kept as {}", path.string(), aside.filename().string());
        return aside;
    } catch (const fs::filesystem_error& error) {
        LogError("Cannot move {} aside: {}", path.string(), error.code().message());
        return std::nullopt;
    }
}

bool SetUnusableFileAside(const fs::path& path) {
    std::error_code error;
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return true;
    return MoveFileAside(path).has_value();
}

std::ifstream OpenFileForReading(const fs::path& path) {
    return OpenStream<std::ifstream>(path, O_RDONLY, std::ios::in);
}

std::ofstream OpenFileForWriting(const fs::path& path, std::ios::openmode mode) {
    return OpenStream<std::ofstream>(path, O_WRONLY | O_CREAT, mode | std::ios::out);
}

fs::path CreateTemporaryFolder(std::string_view prefix) {
    std::string name = (fs::temp_directory_path() / fmt::format("{}-XXXXXX", prefix)).string();
    if (!mkdtemp(name.data())) ThrowSystemError("making a temporary folder");
    return name;
}

}  // namespace base
