#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::size_t kDefaultFileSizeLimit = std::size_t{256} << 20;

/// The bytes of a file. Nothing when it is missing; nothing and a log line when it is unreadable or too big.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t sizeLimit = kDefaultFileSizeLimit);

struct AtomicWriteOptions {
    /// Readable by the owner alone, for tokens.
    bool ownerOnly = false;
    /// If not empty, the file that is being replaced lives on under this name.
    std::filesystem::path keepPreviousAs;
};

/// Replaces a file so that a crash at any moment leaves either the old or the new one, whole. Makes missing
/// folders. On failure it logs the reason, leaves the old file alone and answers false.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       const AtomicWriteOptions& options = {});

/// Renames a damaged file to a name that is not in use, so that nothing is written over it.
/// Answers that name, or nothing after logging why it failed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path);

/// Makes a new folder in the system's temporary folder. The caller removes it.
std::filesystem::path CreateTemporaryFolder(std::string_view prefix);

}  // namespace base
