#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::size_t kDefaultFileSizeLimit = std::size_t{256} << 20;

/// The bytes of a file. Nothing when it is missing; nothing and a log line when it is unreadable, too big or
/// not a regular file (a FIFO would hold the reader until someone writes to it).
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t sizeLimit = kDefaultFileSizeLimit);

struct AtomicWriteOptions {
    /// Readable by the owner alone, as everything in the data folder is. Off for what is made to be shared,
    /// such as the pictures that the tools write.
    bool ownerOnly = true;
    /// If not empty, the file that is being replaced lives on under this name.
    std::filesystem::path keepPreviousAs;
};

/// Replaces a file so that a crash at any moment leaves either the old or the new one, whole. Makes missing
/// folders (see `MakeFolders`). Whatever stands in the place of the file, of the one kept as the previous or
/// of their temporaries and is not a regular file (a folder, a link, a FIFO) is moved aside as a damaged file
/// would be, so it neither stops the write nor is written through. On failure it logs the reason, leaves the
/// old file alone and answers false.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       const AtomicWriteOptions& options = {});

/// Renames a damaged file to a name that is not in use, so that nothing is written over it.
/// Answers that name, or nothing after logging why it failed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path);

/// For a file that could not be used: moves aside whatever stands in its place, be it a damaged file, a link
/// or a FIFO. True when nothing is left in the way, which is also the case when there was nothing.
[[nodiscard]] bool SetUnusableFileAside(const std::filesystem::path& path);

/// Copies `bytes`, what a file held when it was read, to the first free name of those that damaged files are
/// moved to, and logs why (`reason`). Answers that name, or nothing after logging why it failed.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string_view bytes,
                                                   std::string_view reason);

/// Makes a folder and the missing ones above it, readable and writable by their owner alone whatever the
/// umask; with `ownerOnly` false they follow the umask. Below the data folder, something that stands in the
/// place of one of them and is not a folder, a link above all, is moved aside first, so that nothing is ever
/// written through it. Throws `std::system_error`.
void MakeFolders(const std::filesystem::path& folder, bool ownerOnly = true);

/// A binary stream of a regular file that stands at `path` itself: a link is not followed, so that nothing
/// outside the game's folder is read or written through it, and a FIFO, which would hold the game, is
/// refused. A file made for writing is readable by its owner alone, and what stands in its place and is not
/// a regular file is moved aside first. Throws std::runtime_error when it cannot
/// be opened.
std::ifstream OpenFileForReading(const std::filesystem::path& path);
std::ofstream OpenFileForWriting(const std::filesystem::path& path,
                                 std::ios::openmode mode = std::ios::trunc);

/// Makes a new folder in the system's temporary folder. The caller removes it.
std::filesystem::path CreateTemporaryFolder(std::string_view prefix);

}  // namespace base
