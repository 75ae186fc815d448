/*
 * Reads one entry of a zip archive into memory with minizip. ReadEntry opens the archive and
 * locates the entry, which makes it the current one that ReadCurrentEntry then unpacks. The
 * archive is opened and closed again on each call.
 */
#include "game/core/level/content_archive.hpp"

#include <minizip/unzip.h>

#include <memory>

#include "base/log.hpp"
#include "base/strings.hpp"

namespace game {
namespace {

// 64 MiB, or 67,108,864 bytes, checked before the buffer is allocated.
constexpr std::size_t kEntrySizeLimit = std::size_t{64} << 20;
constexpr int kCaseSensitive = 1;

std::optional<std::string> ReadCurrentEntry(unzFile zip) {
    unz_file_info info{};
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kEntrySizeLimit || unzOpenCurrentFile(zip) != UNZ_OK) {
        return std::nullopt;
    }
    std::string bytes(info.uncompressed_size, '\0');
    const int read = unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    // minizip reports a checksum mismatch on closing, once the entry has been read to its end.
    const bool checksumHolds = unzCloseCurrentFile(zip) == UNZ_OK;
    if (read != std::ssize(bytes) || !checksumHolds) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> ContentArchive::ReadEntry(const std::filesystem::path& archive,
                                                     std::string_view name) {
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen(archive.c_str()), unzClose);
    std::string entry = base::ReplaceAll(name, "\\", "/");
    // "\maps\a.json" is looked up as "maps/a.json". A name of slashes alone becomes empty.
    entry.erase(0, entry.find_first_not_of('/'));
    if (!zip || unzLocateFile(zip.get(), entry.c_str(), kCaseSensitive) != UNZ_OK) return std::nullopt;

    std::optional<std::string> bytes = ReadCurrentEntry(zip.get());
    if (!bytes) base::LogError("{} in {} is damaged", entry, archive.string());
    return bytes;
}

}  // namespace game
