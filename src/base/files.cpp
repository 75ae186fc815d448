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

#include "base/data_folder.hpp"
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

/// Beyond that many casualties of one name, the next one is not kept, and the rename fails.
constexpr int kMostKeptAside = 100'000;

/// The lstat of `path`, or nothing when there is nothing there.
std::optional<struct stat> Examine(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return info;
    if (errno != ENOENT) ThrowSystemError("stat");
    return std::nullopt;
}

/// Whether something stands at `path`. Where a file stands in place of one of its folders, nothing does.
bool IsTaken(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

/// Renames what stands at `path` to the first free `*.damaged-N`, and logs it as `what`.
std::optional<fs::path> MoveAside(const fs::path& path, std::string_view what) {
    try {
        fs::path aside;
        int number = 1;
        do {
            aside = WithSuffix(path, fmt::format(".damaged-{}", number++));
        } while (IsTaken(aside) && number <= kMostKeptAside);
        fs::rename(path, aside);
        LogWarning("{} {}; it was kept as {}", path.string(), what, aside.filename().string());
        return aside;
    } catch (const std::system_error& error) {
        LogError("Cannot move {} aside: {}", path.string(), error.code().message());
        return std::nullopt;
    }
}

std::string_view DescribeInTheWay(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISLNK(mode)) return "is a link, not a file";
    return "is not a regular file";
}

/// Something that is not a regular file where the game keeps one would stop the write, or lead it elsewhere.
void ClearTheWay(const fs::path& path) {
    const auto info = Examine(path);
    if (!info || S_ISREG(info->st_mode)) return;
    if (!MoveAside(path, DescribeInTheWay(info->st_mode)))
        throw std::system_error(EEXIST, std::generic_category(), "moving aside what stands in the way");
}

/// A temporary that a crash left behind is the game's own and goes; anything else goes aside.
void ClearTemporary(const fs::path& path) {
    ClearTheWay(path);
    fs::remove(path);
}

fs::path Normalize(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

/// Where `path` lies within `folder`, or nothing when it lies outside.
std::optional<fs::path> GetPathBelow(const fs::path& path, const fs::path& folder) {
    const fs::path relative = Normalize(path).lexically_relative(Normalize(folder));
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
}

void MakeFolder(const fs::path& folder, bool ownerOnly) {
    if (mkdir(folder.c_str(), ownerOnly ? 0700 : 0777) != 0) {
        // Another thread may have just made it.
        if (errno != EEXIST) ThrowSystemError("making a folder");
        const auto info = Examine(folder);
        if (!info || !S_ISDIR(info->st_mode))
            throw std::system_error(ENOTDIR, std::generic_category(), "mkdir");
        return;
    }
    // The umask may have taken away even the owner's own rights.
    if (ownerOnly && chmod(folder.c_str(), 0700) != 0) ThrowSystemError("making a folder the owner's alone");
}

/// Above the data folder, or where there is none, links are the player's own and are followed.
void MakeFoldersFollowingLinks(const fs::path& folder, bool ownerOnly) {
    fs::path current;
    for (const fs::path& part : folder) {
        current /= part;
        if (part.empty() || part == "." || part == "..") continue;
        struct stat info {};
        if (stat(current.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                throw std::system_error(ENOTDIR, std::generic_category(), current.string());
            continue;
        }
        if (errno != ENOENT) ThrowSystemError("stat");
        MakeFolder(current, ownerOnly);
    }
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
        MakeFolders(folder, options.ownerOnly);
        ClearTheWay(path);
        ClearTemporary(staging);
        if (!options.keepPreviousAs.empty()) {
            MakeFolders(options.keepPreviousAs.parent_path(), options.ownerOnly);
            ClearTheWay(options.keepPreviousAs);
            ClearTemporary(WithSuffix(options.keepPreviousAs, ".tmp"));
        }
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
    return MoveAside(path, "is damaged");
}

std::optional<fs::path> KeepCopyAside(const fs::path& path, std::string_view bytes, std::string_view reason) {
    for (int number = 1;; ++number) {
        const fs::path aside = WithSuffix(path, fmt::format(".damaged-{}", number));
        try {
            try {
                const OpenFile file(aside, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
                file.WriteAll(bytes);
                file.Sync();
            } catch (const std::system_error& error) {
                if (error.code() == std::errc::file_exists) continue;
                throw;
            }
            LogWarning("A copy of {} is kept as {}: {}", path.filename().string(), aside.filename().string(),
                       reason);
            return aside;
        } catch (const std::system_error& error) {
            LogError("Cannot keep a copy of {}: {}", path.string(), error.what());
            std::error_code ignored;
            fs::remove(aside, ignored);  // what a full disk left of it
            return std::nullopt;
        }
    }
}

void MakeFolders(const fs::path& folder, bool ownerOnly) {
    const fs::path absolute = Normalize(folder);
    const auto below = DataFolder::IsSet() ? GetPathBelow(absolute, DataFolder::Get()) : std::nullopt;
    if (!below) {
        if (ownerOnly) return MakeFoldersFollowingLinks(absolute, true);
        fs::create_directories(absolute);
        return;
    }
    MakeFoldersFollowingLinks(DataFolder::Get(), ownerOnly);
    fs::path current = DataFolder::Get();
    for (const fs::path& part : *below) {
        if (part.empty() || part == ".") continue;
        current /= part;
        const auto info = Examine(current);
        if (info && S_ISDIR(info->st_mode)) continue;
        if (info &&
            !MoveAside(current, S_ISLNK(info->st_mode) ? "is a link, not a folder" : "is not a folder"))
            throw std::system_error(EEXIST, std::generic_category(), "moving aside what stands in the way");
        MakeFolder(current, ownerOnly);
    }
}

bool SetUnusableFileAside(const fs::path& path) {
    if (!IsTaken(path)) return true;
    return MoveFileAside(path).has_value();
}

std::ifstream OpenFileForReading(const fs::path& path) {
    return OpenStream<std::ifstream>(path, O_RDONLY, std::ios::in);
}

std::ofstream OpenFileForWriting(const fs::path& path, std::ios::openmode mode) {
    try {
        ClearTheWay(path);
    } catch (const std::system_error& error) {
        ThrowCannotOpen(path, error.what());
    }
    return OpenStream<std::ofstream>(path, O_WRONLY | O_CREAT, mode | std::ios::out);
}

fs::path CreateTemporaryFolder(std::string_view prefix) {
    std::string name = (fs::temp_directory_path() / fmt::format("{}-XXXXXX", prefix)).string();
    if (!mkdtemp(name.data())) ThrowSystemError("making a temporary folder");
    return name;
}

}  // namespace base
