/*
 * Unpacks an interstitial's zip archive entry by entry under limits on count, name and size.
 * UnzipInterstitialData opens the archive, prepares an empty temporary folder and runs one
 * Unpacker over it. For each entry the Unpacker checks the type and name, then makes a folder or
 * inflates a file, and the first failure ends the walk. Only a complete run is renamed into place;
 * otherwise the temporary folder is removed.
 */
#include "publisher/offers/feed/interstitial_unpacker.hpp"

#include <minizip/unzip.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"

namespace offers {
namespace {

// Turns the exception of MakeFolders into a result and logs the cause, so callers can treat it
// like their other checks.
bool TryToMakeFolders(const std::filesystem::path& folder) {
    try {
        MakeFolders(folder);
        return true;
    } catch (const std::system_error& error) {
        LogWarning("[Rivave] Cannot make the folder {}: {}", folder.string(), error.what());
        return false;
    }
}

constexpr std::size_t kLongestName = 512;
constexpr std::size_t kChunk = 64 * 1024;
/// The file-type bits of a Unix mode in the upper half of the external attributes.
constexpr unsigned long kUnixTypeMask = 0170000;
constexpr unsigned long kUnixRegular = 0100000;
constexpr unsigned long kUnixDirectory = 0040000;

using ZipHandle = std::unique_ptr<void, int (*)(unzFile)>;

/// The entry's name as a path inside the folder; empty when it would lead anywhere else.
std::filesystem::path ToInnerPath(const std::string& name) {
    // Backslashes and colons are refused because some platforms read them as separators or drive
    // names. A zero byte would cut the name short in C calls.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos) {
        return {};
    }
    std::filesystem::path inner;
    std::size_t start = 0;
    // Empty parts and "." are dropped, so "a//./b" becomes a/b. Any ".." is refused, even in
    // "a/../b", which would stay inside.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, slash - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") inner /= part;
        start = slash + 1;
    }
    return inner;
}

/// Links, devices and pipes: anything that a Unix mode names and that is neither a file nor a folder.
bool IsSpecial(const unz_file_info& info) {
    // A mode of 0120777, a symbolic link, leaves 0120000 and is special; 0100644 leaves 0100000, a
    // plain file. Zero means that the archive gives no Unix type, and the entry is then judged by
    // its name alone.
    const unsigned long type = (info.external_fa >> 16) & kUnixTypeMask;
    return type != 0 && type != kUnixRegular && type != kUnixDirectory;
}

// Serves one archive only, as its counters are never reset. The zip handle is borrowed: the caller
// closes it.
class Unpacker {
public:
    Unpacker(unzFile zip, std::filesystem::path folder, const UnpackLimits& limits)
        : zip_(zip), folder_(std::move(folder)), limits_(limits) {}

    bool UnpackAll() {
        unz_global_info global{};
        if (unzGetGlobalInfo(zip_, &global) != UNZ_OK) return Fail("its directory cannot be read");
        // Refuses early on the count that the archive states. The loop counts again, so the limit
        // also holds when more entries turn up than stated.
        if (global.number_entry > limits_.entries) return Fail("it holds too many entries");
        for (int status = unzGoToFirstFile(zip_); status != UNZ_END_OF_LIST_OF_FILE;
             status = unzGoToNextFile(zip_)) {
            if (status != UNZ_OK || !UnpackCurrent()) return false;
            if (++entries_ > limits_.entries) return Fail("it holds too many entries");
        }
        return true;
    }

private:
    // Returns false in every case, so a caller can log and fail in one expression, as in
    // "condition || Fail(...)".
    bool Fail(const char* why) const {
        LogWarning("[Rivave] An interstitial archive was refused: {}", why);
        return false;
    }

    bool UnpackCurrent() {
        unz_file_info info{};
        // One char more than the longest name leaves room for the terminator. A longer name would
        // arrive cut off, so its real length is checked as well.
        std::vector<char> name(kLongestName + 1, '\0');
        if (unzGetCurrentFileInfo(zip_, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                  nullptr, 0) != UNZ_OK ||
            info.size_filename > kLongestName) {
            return Fail("an entry's name cannot be read");
        }
        // Built from the stated length and not up to the first zero byte, so that ToInnerPath can
        // see a zero byte inside the name.
        const std::string text(name.data(), info.size_filename);
        if (IsSpecial(info)) return Fail("it holds a link or another special file");
        const std::filesystem::path inner = ToInnerPath(text);
        if (inner.empty()) {
            // "./" alone names the folder itself; anything else that leads nowhere inside is hostile.
            return text == "./" || text == "." ? true : Fail("an entry's name leads out of its folder");
        }
        // The inner path must be relative: with an absolute right side, the operator would drop
        // folder_ altogether.
        const std::filesystem::path target = folder_ / inner;
        // A trailing slash marks a folder entry. The text cannot be empty here, since an empty
        // name gives an empty inner path and has already returned.
        if (text.back() == '/') return TryToMakeFolders(target) || Fail("a folder cannot be made");
        // An archive may list a file without an entry for its folder, so the parents are made for
        // each file.
        if (!TryToMakeFolders(target.parent_path())) return Fail("a folder cannot be made");
        return Inflate(target);
    }

    bool Inflate(const std::filesystem::path& target) {
        std::ofstream out;
        try {
            out = OpenFileForWriting(target);
        } catch (const std::runtime_error&) {
            return Fail("an entry cannot be written");
        }
        if (unzOpenCurrentFile(zip_) != UNZ_OK) return Fail("an entry cannot be opened");
        std::vector<char> chunk(kChunk);
        bool ok = true;
        while (ok) {
            const int read = unzReadCurrentFile(zip_, chunk.data(), static_cast<unsigned>(chunk.size()));
            if (read < 0) {
                ok = Fail("an entry is damaged");
                break;
            }
            if (read == 0) break;
            // Counts the bytes that really come out, not the size stated in the entry, and sums
            // them over all entries. The check comes before the write, so no more than totalBytes
            // reach the disk: with the default of 32 MiB, 512 full chunks pass and one more byte
            // fails.
            inflated_ += static_cast<std::size_t>(read);
            if (inflated_ > limits_.totalBytes) {
                ok = Fail("it inflates to too much data");
                break;
            }
            out.write(chunk.data(), read);
            ok = static_cast<bool>(out) || Fail("an entry cannot be written");
        }
        // Closing checks the entry's checksum, once all of it has been read.
        const bool checksumHolds = unzCloseCurrentFile(zip_) == UNZ_OK;
        // The entry is closed after a failure too, but then the first reason stands and the
        // checksum result is ignored.
        if (ok && !checksumHolds) ok = Fail("an entry's checksum is wrong");
        return ok;
    }

    unzFile zip_;
    std::filesystem::path folder_;
    UnpackLimits limits_;
    std::size_t entries_ = 0;
    std::size_t inflated_ = 0;
};

}  // namespace

bool UnzipInterstitialData(const std::filesystem::path& archive, const std::filesystem::path& directory,
                           const UnpackLimits& limits) {
    const ZipHandle zip(unzOpen64(archive.c_str()), unzClose);
    if (!zip) {
        LogWarning("[Rivave] An interstitial archive cannot be opened");
        return false;
    }
    std::error_code error;
    // TryToMakeFolders has already logged the real cause; this code only leads into the shared
    // failure branch below.
    if (!TryToMakeFolders(directory.parent_path())) error = std::make_error_code(std::errc::not_a_directory);
    // No offer's name begins with a dot, and the fixed name lets the next attempt sweep away what a crash
    // left.
    const std::filesystem::path temporary =
        directory.parent_path() / ("." + directory.filename().string() + ".unpacking");
    // Leftovers have to go before unpacking, or old files would be moved into place along with the
    // new ones.
    if (!error) std::filesystem::remove_all(temporary, error);
    if (!error && !TryToMakeFolders(temporary)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        LogWarning("[Rivave] No folder can be made for an interstitial page: {}", error.message());
        return false;
    }
    bool ok = Unpacker(zip.get(), temporary, limits).UnpackAll();
    if (ok) {
        // Both folders share a parent, so this is a rename within one directory and not a copy.
        std::filesystem::rename(temporary, directory, error);
        ok = !error;
        if (!ok)
            LogWarning("[Rivave] An unpacked interstitial page cannot be moved in place: {}",
                       error.message());
    }
    // The outcome is already settled, so an error while sweeping up does not change it.
    if (!ok) std::filesystem::remove_all(temporary, error);
    return ok;
}

}  // namespace offers
