/*
 * Writes small archives with minizip, unpacks them inside a temporary folder and looks at what is
 * on disk afterwards. The rule under test is all or nothing: either the page folder appears
 * complete, or nothing remains, whether the cause is a name, a file type, a limit or damaged
 * bytes. Unpack() checks this for the archives that go through it, and the test of broken archives
 * checks it by hand.
 */
#include "publisher/offers/feed/interstitial_unpacker.hpp"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "base/files.hpp"
#include "support/base/temporary_folder.hpp"

namespace offers {
namespace {

struct Entry {
    std::string name;
    std::string bytes;
    /// The Unix mode, in the upper half of the external attributes.
    unsigned long mode = 0100644;
    // An entry that is not compressed keeps its bytes readable in the archive, so a test can find
    // and change them.
    bool compress = true;
};

// Names go in as given, so entries such as "../outside.txt" can be made. A failed assertion leaves
// only this function, not the calling test.
void WriteZip(const std::filesystem::path& file, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        info.external_fa = entry.mode << 16;
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      entry.compress ? Z_DEFLATED : 0, Z_BEST_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

class InterstitialUnpackerTest : public ::testing::Test {
protected:
    /// Whether it unpacked; a refused archive must leave nothing behind, beside the folder or in it.
    bool Unpack(const std::vector<Entry>& entries, const UnpackLimits& limits = {}) {
        WriteZip(archive, entries);
        const bool unpacked = UnzipInterstitialData(archive, page, limits);
        std::size_t beside = 0;
        // The iterator throws if the folder is missing, so this also relies on the unpacker having
        // made it, even for an archive it refuses. A leftover working folder would be counted too.
        for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(pages)) ++beside;
        EXPECT_EQ(beside, unpacked ? 1u : 0u);
        EXPECT_FALSE(std::filesystem::exists(folder / "outside.txt"));
        return unpacked;
    }

    // Declared first, as the paths below are built from it.
    support::TemporaryFolder folder;
    std::filesystem::path archive = folder / "page.zip";
    std::filesystem::path pages = folder / "pages";
    std::filesystem::path page = pages / "tour";
};

TEST_F(InterstitialUnpackerTest, UnpacksAPageWithItsFolders) {
    // What an unpacking that was cut short left behind goes with the next one.
    ASSERT_TRUE(WriteFileAtomically(pages / ".tour.unpacking" / "stale.html", "half"));
    ASSERT_TRUE(Unpack({{"index.html", "<p>Garage</p>"},
                        {"images/", ""},
                        {"images/car.png", "png"},
                        {"./style.css", "p {}", 0100644, false}}));
    EXPECT_EQ(ReadFile(page / "index.html"), "<p>Garage</p>");
    EXPECT_EQ(ReadFile(page / "images/car.png"), "png");
    // The leading "./" is dropped from the name, and this entry was stored, not deflated, so both
    // ways of reading are covered.
    EXPECT_EQ(ReadFile(page / "style.css"), "p {}");
}

TEST_F(InterstitialUnpackerTest, RefusesNamesThatLeaveTheFolderAndLinks) {
    // Several archives start with a good entry, so whatever was already written must be taken away
    // again. The link and the fifo are told by the type bits of their modes, 0120000 and 0010000,
    // not by their names.
    const std::vector<Entry> hostile[] = {
        {{"index.html", "ok"}, {"../outside.txt", "x"}},
        {{"index.html", "ok"}, {"a/../../outside.txt", "x"}},
        {{"/etc/outside.txt", "x"}},
        {{"..\\outside.txt", "x"}},
        {{"c:outside.txt", "x"}},
        {{"index.html", "ok"}, {"link", "../outside.txt", 0120777}},
        {{"fifo", "", 0010644}},
    };
    for (const auto& entries : hostile) EXPECT_FALSE(Unpack(entries)) << entries.back().name;
}

// The byte limit counts inflated data: 2,097,152 zeros against 1,048,576 allowed.
TEST_F(InterstitialUnpackerTest, BoundsWhatItInflates) {
    // Two megabytes of zeros deflate to a few kilobytes.
    EXPECT_FALSE(Unpack({{"index.html", std::string(std::size_t{2} << 20, '\0')}}, {.totalBytes = 1 << 20}));
    // Three bytes in all, so it is the number of entries that refuses this one.
    EXPECT_FALSE(Unpack({{"a", "1"}, {"b", "2"}, {"c", "3"}}, {.entries = 2}));
}

TEST_F(InterstitialUnpackerTest, ABrokenArchiveFailsWhole) {
    // The first entry is sound, so the failure comes only after a file could already have been
    // unpacked.
    WriteZip(archive, {{"index.html", "fine"}, {"second.html", "0123456789abcdef", 0100644, false}});
    std::string bytes = *ReadFile(archive);
    const std::size_t stored = bytes.find("0123456789abcdef");
    ASSERT_NE(stored, std::string::npos);
    bytes[stored + 3] = 'X';  // the checksum no longer holds
    ASSERT_TRUE(WriteFileAtomically(archive, bytes));
    EXPECT_FALSE(UnzipInterstitialData(archive, page));
    EXPECT_FALSE(std::filesystem::exists(page));

    // A zip keeps its directory at the end, so half a file has lost it.
    ASSERT_TRUE(WriteFileAtomically(archive, bytes.substr(0, bytes.size() / 2)));
    EXPECT_FALSE(UnzipInterstitialData(archive, page));
    EXPECT_FALSE(UnzipInterstitialData(folder / "missing.zip", page));
    EXPECT_FALSE(std::filesystem::exists(page));
}

}  // namespace
}  // namespace offers
