/*
 * Checks that values written through the key-value writers come back through the readers, and that
 * a stream which scrambles its bytes keeps its positions straight. The JSON tests mostly fill a
 * JsonObjectStore or parse a literal, hand the root to a JsonFileStore and read it key by key; the
 * adapters and the recorder wrap another store. The current section is state kept by the store, so
 * an entry needs its exit before outer keys can be read again. The first stream test runs a writer
 * and a reader over one buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/log.hpp"
#include "game/core/models/settings.hpp"
#include "game/core/save/fallback_key_value_reader.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/json_object_recorder.hpp"
#include "game/core/save/json_object_store.hpp"
#include "game/core/save/key_value_store_adapter.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/core/save/save_writer_adapter.hpp"
#include "game/core/save/scramble_stream.hpp"

namespace game {
namespace {

// Turns the return value of TryGetInt32 into an optional, so a stored -1 is told apart from the
// fallback, which is also -1.
std::optional<int> ReadInt(IKeyValueReader& reader, const char* key) {
    int value = 0;
    return reader.TryGetInt32(key, value, -1) ? std::optional(value) : std::nullopt;
}

TEST(KeyValueStore, WideValuesSurviveTheText) {
    const DateTime date = DateTime(2025, 3, 12) + TimeSpan::FromTicks(37);
    JsonObjectStore writer;
    writer.SetDateTime("date", date);
    writer.SetUInt64("id", 18'446'744'073'709'551'615u);
    writer.SetSingle("third", 1.0f / 3);
    // The byte 0xFF can't occur in UTF-8, so the dump has to put U+FFFD in its place instead of
    // failing.
    writer.SetString("name", "bad \xFF byte");
    JsonFileStore reader;
    reader.SetRoot(ParseJson(DumpJson(writer.GetRoot())).value());

    DateTime readDate;
    std::uint64_t id = 0;
    float third = 0;
    std::string name;
    reader.TryGetDateTime("date", readDate, {});
    reader.TryGetUInt64("id", id, 0);
    reader.TryGetSingle("third", third, 0);
    reader.TryGetString("name", name, "");
    EXPECT_EQ(readDate, date);
    EXPECT_EQ(id, 18'446'744'073'709'551'615u);
    EXPECT_EQ(third, 1.0f / 3);
    EXPECT_EQ(name, "bad \uFFFD byte");
}

TEST(KeyValueStore, AValueOfTheWrongKindReadsAsMissing) {
    JsonFileStore reader;
    // 4294967296 is 2^32, which doesn't fit 32 bits; cutting it down would give 0 and pass for a
    // real value.
    reader.SetRoot(Json::parse(R"({"text":"7","fraction":1.5,"huge":4294967296,"null":null,"good":-1})"));
    for (const char* key : {"text", "fraction", "huge", "null", "absent"})
        EXPECT_FALSE(ReadInt(reader, key)) << key;
    EXPECT_EQ(ReadInt(reader, "good"), -1);
}

TEST(KeyValueStore, SectionsNestAndAMissingOneReadsAsEmpty) {
    JsonObjectStore writer;
    writer.SetInt32("n", 1);
    writer.EnterSection("list", 0);
    writer.SetInt32("n", 2);
    writer.ExitSection();
    // An indexed section that is entered and left without a value adds nothing, so the list ends
    // after its first element, with no padding up to index 2.
    writer.EnterSection("list", 2);
    writer.ExitSection();
    writer.ExitSection();
    EXPECT_EQ(DumpJson(writer.GetRoot()), R"({"n":1,"list":[{"n":2}]})");

    JsonFileStore reader;
    reader.SetRoot(writer.GetRoot());
    reader.EnterSection("list", 0);
    reader.EnterSection("nowhere");
    EXPECT_FALSE(ReadInt(reader, "n"));
    reader.ExitSection();
    EXPECT_EQ(ReadInt(reader, "n"), 2);
    reader.ExitSection();
    reader.EnterSection("list", 1);
    EXPECT_FALSE(ReadInt(reader, "n"));
    reader.ExitSection();
    reader.ExitSection();
    EXPECT_EQ(ReadInt(reader, "n"), 1);
}

TEST(KeyValueStore, TheRootComesBeforeTheUsersOwnSection) {
    JsonFileStore root;
    root.SetRoot(Json::parse(R"({"a":1,"users":{"7":{"a":2,"b":3},"8":{"c":4}}})"));
    KeyValueStoreAdapter user(root, 7);
    // The order of the arguments is the order of the lookup: a is 1 from the root although user 7
    // has 2, and b falls through to the user's 3. c exists only under user 8 and so counts as
    // absent.
    FallbackKeyValueReader both(root, user);
    std::vector<std::string> lines;
    const Subscription logging =
        AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(ReadInt(both, "a"), 1);
    EXPECT_EQ(ReadInt(both, "b"), 3);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(ReadInt(both, "c"));
    // A key that neither has is reported once, by its kind and its name.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("integer 'c'"), std::string::npos) << lines[0];
}

TEST(KeyValueStore, AWriterAdapterRunsItsCallbackBeforeEachValueOnly) {
    JsonObjectStore store;
    int calls = 0;
    SaveWriterAdapter writer(store, [&] { ++calls; });
    writer.EnterSection("outer");
    writer.ExitSection();
    EXPECT_EQ(calls, 0);
    writer.SetInt32("a", 1);
    writer.SetBoolean("b", true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(writer.GetVersion(), store.GetVersion());
    EXPECT_EQ(store.GetRoot().at("a"), 1);
    EXPECT_TRUE(store.GetRoot().contains("outer"));
}

TEST(KeyValueStore, ARecorderCollectsAModelsDefaults) {
    // The null store has no values to give, so what the recorder collects while Settings reads are
    // the defaults. Each is found under its dotted name, which is one flat key and not a path.
    JsonObjectRecorder recorder(NullKeyValueStore::Instance);
    Settings().Read(recorder);
    EXPECT_EQ(recorder.GetRecorded().at("settings.controlScheme"), 2);
    EXPECT_EQ(recorder.GetRecorded().at("settings.mirrored"), false);
}

TEST(ScrambleStream, DependsOnThePositionAlone) {
    const std::string plain(300, 'a');
    std::stringbuf file;
    ScrambleStream writer(file, ScrambleStream::Mode::Write, 0x01020304);
    // Unequal pieces of 7 and 293 bytes show that the scrambling follows the position in the
    // stream and not the start of each call. Equal plain bytes differ between the first two groups
    // of four, and the pattern comes round again after 256.
    writer.Write(std::span(plain).first(7));
    writer.Write(std::span(plain).subspan(7));
    EXPECT_NE(file.str().substr(0, 4), file.str().substr(4, 4));
    EXPECT_EQ(file.str().substr(0, 8), file.str().substr(256, 8));

    std::string back(400, '\0');
    ScrambleStream reader(file, ScrambleStream::Mode::Read, 0x01020304);
    reader.SetPosition(5);
    EXPECT_EQ(reader.GetPosition(), 5);
    EXPECT_EQ(reader.GetLength(), 300);
    EXPECT_EQ(reader.Seek(2, std::ios::cur), 7);
    EXPECT_EQ(reader.Seek(-3, std::ios::end), 297);
    EXPECT_EQ(reader.Seek(5, std::ios::beg), 5);
    back.resize(reader.Read(back));
    EXPECT_EQ(back, plain.substr(5));
    EXPECT_TRUE(reader.CanRead());
    EXPECT_FALSE(reader.CanWrite());
    EXPECT_TRUE(writer.CanWrite());
    EXPECT_FALSE(writer.CanRead());

    // What is added to the file afterwards is not this reader's.
    writer.Write(std::span(plain).first(10));
    EXPECT_EQ(reader.GetLength(), 310);
    reader.SetPosition(295);
    back.assign(20, '\0');
    // Fifteen bytes lie between 295 and the new length of 310, but the reader stops at 300, where
    // the file ended when the reader was made.
    EXPECT_EQ(reader.Read(back), 5u);
}

TEST(ScrambleStream, CanSeekWhenTheInnerStreamCan) {
    struct Pipe : std::streambuf {};  // a buffer that answers every seek with the invalid position
    std::stringbuf file;
    Pipe pipe;
    for (const auto mode : {ScrambleStream::Mode::Read, ScrambleStream::Mode::Write}) {
        EXPECT_TRUE(ScrambleStream(file, mode, 1).CanSeek());
        EXPECT_FALSE(ScrambleStream(pipe, mode, 1).CanSeek());
    }
}

TEST(ScrambleStream, SetsTheInnerStreamsLengthAndKeepsItsPlace) {
    std::stringbuf memory(std::string("abcdef"), std::ios::in | std::ios::out);
    ScrambleStream stream(memory, ScrambleStream::Mode::Write, 1);
    stream.SetPosition(4);
    stream.SetLength(8);
    // The two added bytes are raw zeros, not scrambled ones, and the explicit length of 8 keeps
    // them in the expected string.
    EXPECT_EQ(memory.str(), std::string("abcdef\0\0", 8));
    EXPECT_EQ(stream.GetPosition(), 4);
    stream.SetLength(2);
    EXPECT_EQ(memory.str(), "ab");
    EXPECT_EQ(stream.GetPosition(), 2);
    EXPECT_THROW(stream.SetLength(-1), std::invalid_argument);

    // A buffer that is not in memory can grow but not lose its end.
    const std::string path = ::testing::TempDir() + "scramble_length.bin";
    std::filebuf file;
    // Without trunc, opening for both reading and writing fails when the file doesn't exist yet.
    ASSERT_NE(file.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary), nullptr);
    file.sputn("xyz", 3);
    ScrambleStream other(file, ScrambleStream::Mode::Write, 1);
    other.SetPosition(1);
    other.SetLength(5);
    EXPECT_EQ(other.GetLength(), 5);
    EXPECT_EQ(other.GetPosition(), 1);
    EXPECT_THROW(other.SetLength(2), std::ios_base::failure);
    file.close();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace game
