/*
 * Writes stores to a temporary folder and reopens them, to show that values survive, that the last
 * background write wins and that a killed writer leaves a readable file. Damaged files are planted
 * before a store opens them; each must be moved aside under a numbered name and replaced by an
 * empty start. The advertising identifier follows the same rule, and the country code is checked
 * before it is adopted.
 */
#include "publisher/offers/store/data_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "publisher/offers/store/property_list.hpp"
#include "publisher/offers/support/uuid_utils.hpp"

namespace offers {
namespace {

// 4 MiB, or 4,194,304 bytes; a file one byte longer counts as damaged.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

class DataStoreTest : public ::testing::Test {
protected:
    ~DataStoreTest() override { std::filesystem::remove_all(folder); }

    // Must stay above `file`, whose initialiser uses it.
    const std::filesystem::path folder = CreateTemporaryFolder("store");
    const std::filesystem::path file = folder / "Test_DataStore";
};

TEST_F(DataStoreTest, EveryKindOfValueComesBack) {
    const DateTime date(2025, 6, 10, 12, 30, 5);
    Json values =
        Json::parse(R"({"flag": true, "age": -1, "wait": 0.5, "name": "Zoë", "set": [{"a": 1}, "b"]})");
    values["when"] = MakeDate(date);
    {
        // The block ends the first store before the file is opened again, so the values can only
        // come from disk.
        DataStore store(file);
        store.GetDictionary() = values;
        EXPECT_TRUE(store.WriteToFileAndWait());
    }
    // These eight characters open a property list in the binary form.
    EXPECT_TRUE(ReadFile(file)->starts_with("bplist00"));
    DataStore store(file);
    EXPECT_EQ(store.GetDictionary(), values);
    EXPECT_EQ(ReadDate(store.GetDictionary(), "when"), date);

    store.ClearData();
    EXPECT_TRUE(store.WriteToFileAndWait());
    EXPECT_TRUE(DataStore(file).GetDictionary().empty());
}

TEST(PropertyListTest, ADictionaryWithAMemberNamedLikeADateStaysADictionary) {
    // Read from a damaged file or reply, such dictionaries must still be written back as lists that read
    // again.
    for (const char* text : {R"({"$date": 5})", R"({"$date": false, "name": "value"})",
                             R"({"inner": {"$date": 5, "other": 1}, "when": {"$date": 7}})"}) {
        const Json values = Json::parse(text);
        EXPECT_EQ(DecodePropertyList(EncodePropertyList(values)), values) << text;
    }
}

TEST_F(DataStoreTest, TheLastOfManyBackgroundWritesWins) {
    constexpr int kWrites = 2000;
    {
        // The file is read after the store is destroyed, so by then the last of the queued writes
        // must have reached it.
        DataStore store(file);
        for (int count = 1; count <= kWrites; ++count) {
            store.GetDictionary()["count"] = count;
            store.WriteToFile();
        }
    }
    EXPECT_EQ(FindInteger(DataStore(file).GetDictionary(), "count"), kWrites);
}

TEST_F(DataStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string whole = EncodePropertyList({{"name", "value"}});
    // In order: an empty file, plain text, a list cut 9 bytes short and so inside its 32-byte
    // trailer, a valid list whose top level is an array instead of a dictionary, and a file just
    // over the size limit.
    const std::string damaged[] = {std::string(), std::string("no list"), whole.substr(0, whole.size() - 9),
                                   EncodePropertyList(Json::array({1})), std::string(kLargestFile + 1, 'x')};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        ASSERT_TRUE(WriteFileAtomically(file, damaged[i]));
        DataStore store(file);
        EXPECT_EQ(store.GetDictionary(), Json::object()) << i;
        store.GetDictionary()["asked"] = true;
        EXPECT_TRUE(store.WriteToFileAndWait());
        // Copies are numbered from 1 and earlier ones are not overwritten, so round i leaves
        // number i + 1. The explicit limit lets the oversized copy be read back whole.
        EXPECT_EQ(ReadFile(folder / fmt::format("Test_DataStore.damaged-{}", i + 1), kLargestFile + 1),
                  damaged[i])
            << i;
    }
    EXPECT_EQ(DataStore(file).GetDictionary(), Json::parse(R"({"asked": true})"));
}

TEST_F(DataStoreTest, AWriterThatIsKilledLeavesAWholeFile) {
    const auto write = [](DataStore& store, int count) {
        // Both counts come from the same call, so a file mixed from two writes would show
        // different numbers. The filler makes a write long enough for the kill to fall into it.
        store.GetDictionary() = {{"first", count}, {"filler", std::string(200'000, 'x')}, {"last", count}};
        store.WriteToFileAndWait();
    };
    {
        DataStore store(file);
        // Puts a whole file in place first, for a child that is killed before it finishes a write.
        write(store, 0);
    }
    for (int round = 1; round <= 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataStore store(file);
            // Has no end, so the child never returns into the test runner; the signal is what
            // stops it.
            for (int count = 1;; ++count) write(store, count);
        }
        // Waits from 4 ms in the first round to 40 ms in the tenth, so the kill falls at different
        // points of the writing.
        usleep(round * 4000);
        kill(child, SIGKILL);
        // Collects the child, so it is certainly gone before the parent opens the file.
        waitpid(child, nullptr, 0);

        const DataStore store(file);
        ASSERT_TRUE(FindInteger(store.GetDictionary(), "first"));
        EXPECT_EQ(FindInteger(store.GetDictionary(), "first"), FindInteger(store.GetDictionary(), "last"));
    }
}

TEST_F(DataStoreTest, ADamagedAdvertisingIdentifierIsKeptAsideAndReplaced) {
    // Applies to the whole process, hence the reset at the end of the test.
    DataFolder::Set(folder);
    const std::string damaged[] = {"not an identifier", std::string(100, 'a')};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        ASSERT_TRUE(WriteFileAtomically(folder / "advertising_id", damaged[i]));
        const auto identifier = UUIDUtils::GetAdvertisingIdentifier();
        // A UUID as text has 32 hexadecimal digits and 4 hyphens. A missing identifier counts as
        // length 0 and fails here without throwing.
        EXPECT_EQ(identifier.value_or("").size(), 36u);
        EXPECT_EQ(ReadFile(folder / "advertising_id"), identifier);
        EXPECT_EQ(ReadFile(folder / fmt::format("advertising_id.damaged-{}", i + 1)), damaged[i]);
        EXPECT_EQ(UUIDUtils::GetAdvertisingIdentifier(), identifier);
    }
    DataFolder::Reset();
}

TEST_F(DataStoreTest, ACountryCodeThatCouldBreakAHeaderIsRefused) {
    DataStore store;
    // The good code comes first, so a refused one must leave it in place. The last one holds a
    // line break, which would end the header line and start another.
    for (const char* code : {"DE", "X", "FR\r\nEvil: 1"}) store.AdoptCountryCode(code);
    EXPECT_EQ(store.GetCountryCode(), "DE");
}

}  // namespace
}  // namespace offers
