/*
 * Writes settings, text files, a device id and logs to a scratch folder and checks what is on disk
 * afterwards. Settings are written by one object and read by another, so the file is tested and
 * not the memory of the first. Damaged content is kept beside the original under a name that marks
 * it as corrupt, while reading goes on with defaults or with whatever could be saved. Other tests
 * cover failed writes, links in the way, names that lead out of a folder, and size limits.
 */
#include "platform/AtomicFile.h"
#include "platform/ContractError.h"
#include "platform/DataFolder.h"
#include "platform/DeviceId.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own. The process id and the test name are part of the
// path, so runs at the same time do not disturb one another.
struct Storage : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("qm-storage-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended before TearDown may have left a folder of the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the next line reads it.
    void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
};

} // namespace

TEST_F(Storage, SettingsSurviveASaveAndAReload) {
    {
        // This store goes out of scope before the second one opens the same file.
        KeyValueStore store(folder / "settings.json");
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetString("Name", "Player"), "Player");
        // Quotes have to be escaped in JSON, so this value shows that writing and reading agree on
        // it.
        store.SetString("Name", "Ann \"the\" Bold");
        store.SetInt("launchCount", 3);
        store.SetString("0503Y", "won");
        store.Save();
    }
    KeyValueStore store(folder / "settings.json");
    EXPECT_EQ(store.GetString("Name"), "Ann \"the\" Bold");
    EXPECT_EQ(store.GetInt("launchCount"), 3);
    // A key of another type reads as the fallback.
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    EXPECT_EQ(store.GetString("launchCount", "none"), "none");

    store.DeleteKey("0503Y");
    EXPECT_FALSE(store.HasKey("0503Y"));
    store.DeleteAll();
    store.Save();
    // A third store reads the file again, which shows that the deletion was saved.
    EXPECT_FALSE(KeyValueStore(folder / "settings.json").HasKey("Name"));
}

TEST_F(Storage, ACorruptSettingsFileIsSetAsideAndDefaultsApply) {
    // A cut-off object, valid JSON that is not an object, and bytes that are not JSON at all.
    for (const std::string bad : {"{\"Name\": \"Ann\"", "[1, 2, 3]", "\x01\x02garbage"}) {
        Put(folder / "settings.json", bad);
        // Made before the store, because the constructor reads the file and reports the damage.
        LogCapture log;
        KeyValueStore store(folder / "settings.json");
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetInt("launchCount", 7), 7);
        EXPECT_TRUE(log.Contains("corrupt")) << bad;
        // The bad file is moved away, not just copied, so its name is free for the next save.
        EXPECT_FALSE(fs::exists(folder / "settings.json"));
        ASSERT_FALSE(CorruptCopies(folder / "settings.json").empty());
        // Copies are listed oldest first and each pass adds one, so the last is the copy of this
        // pass.
        EXPECT_EQ(*ReadWholeFile(CorruptCopies(folder / "settings.json").back()), bad);
        // And the store works on from the defaults.
        store.SetInt("launchCount", 1);
        store.Save();
        EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount"), 1);
    }
}

TEST_F(Storage, AValueNestedTooDeepIsDroppedAndTheRestKept) {
    const fs::path file = folder / "settings.json";
    // The last case is one level past the bound. The others are so deep that a parser or
    // destructor recursing once for each level could run out of stack.
    for (int levels : {100000, 30000, KeyValueStore::MAX_DEPTH + 1}) {
        SCOPED_TRACE(levels);
        // Empties the folder on each pass, or the copies of earlier passes would spoil the count
        // of one below.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text =
            R"({"Name":"Ann","deep":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
        Put(file, text);
        {
            KeyValueStore store(file);
            // Only the value that is too deep goes; its neighbour in the same object is still
            // read.
            EXPECT_FALSE(store.HasKey("deep"));
            EXPECT_EQ(store.GetString("Name"), "Ann");
            store.Save();
        }
        // Written small, read back without the value, the original kept whole beside it.
        EXPECT_LT(fs::file_size(file), 100u);
        EXPECT_EQ(KeyValueStore(file).GetString("Name"), "Ann");
        ASSERT_EQ(CorruptCopies(file).size(), 1u);
        EXPECT_EQ(*ReadWholeFile(CorruptCopies(file)[0]), text);
    }
    // Nesting within the bound is kept as it is.
    Put(file, R"({"shallow":)" + std::string(KeyValueStore::MAX_DEPTH, '[') +
                  std::string(KeyValueStore::MAX_DEPTH, ']') + "}");
    // The brackets of the value alone are counted: MAX_DEPTH of them pass although the enclosing
    // object adds a level.
    EXPECT_TRUE(KeyValueStore(file).HasKey("shallow"));
}

TEST_F(Storage, ABadUtf8ByteCostsOnlyItsOwnCharacter) {
    const fs::path file = folder / "settings.json";
    // The byte 0xff never occurs in valid UTF-8.
    const std::string text = "{\"Name\":\"An\xff n\",\"Setting\":\"kept\",\"launchCount\":4}";
    Put(file, text);
    KeyValueStore store(file);
    // The three bytes are the replacement character U+FFFD, put in for the one bad byte.
    EXPECT_EQ(store.GetString("Name"), "An\xEF\xBF\xBD n");
    EXPECT_EQ(store.GetString("Setting"), "kept");
    EXPECT_EQ(store.GetInt("launchCount"), 4);
    ASSERT_EQ(CorruptCopies(file).size(), 1u);
    EXPECT_EQ(*ReadWholeFile(CorruptCopies(file)[0]), text);
    // No Save came before this, so the file must still be readable after the first load made its
    // copy.
    EXPECT_EQ(KeyValueStore(file).GetString("Setting"), "kept");
}

TEST(Utf8, InvalidSequencesAreReplacedAndValidOnesKept) {
    struct Case {
        std::string in, out;
    };
    const std::string R = "\xEF\xBF\xBD";
    // Each bad byte gets its own replacement: two for the overlong form, three for the surrogate,
    // four for the value above U+10FFFF and two for the sequence that ends early. The literal with
    // \xff is split because the b after it would be read as another hex digit.
    for (const Case& c :
         {Case{"plain", "plain"},
          Case{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x82\xa1", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x82\xa1"},
          Case{"a\xff"
               "b",
               "a" + R + "b"},
          Case{"\xc0\xaf", R + R}, Case{"\xed\xa0\x80", R + R + R}, Case{"\xf4\x90\x80\x80", R + R + R + R},
          Case{"\xe2\x82", R + R}, Case{"\x80", R}}) {
        EXPECT_EQ(ReplaceInvalidUtf8(c.in), c.out);
    }
}

TEST_F(Storage, AFailedWriteSaysWhereAndLeavesNoTemporaryBehind) {
    // The file's place is taken by a folder that is not empty, so the last step, the rename, fails.
    fs::path file = folder / "settings.json";
    // Creates the folder settings.json along with the one inside it, which makes it non-empty.
    fs::create_directories(file / "inside");
    try {
        WriteFileAtomically(file, "new");
        FAIL() << "no error";
    } catch (const IoError& e) {
        // The message must name the file, so the user can tell which write failed.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("settings.json"));
    }
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // The folder of that name is the only entry allowed, so a leftover temporary file fails the
    // test.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind: " << entry.path();
    }
}

TEST_F(Storage, WritesNeverFollowALinkPlantedAtATemporaryOrTheLog) {
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    // The target of the links. Any write that followed one of them would change this text.
    Put(outside / "victim", "keep");
    fs::create_directories(folder / "data");
    // Links at the names the temporaries and the log used to take.
    for (const char* name : {"settings.json.tmp", "device-id.tmp", "quillmoor.log"}) {
        fs::create_symlink(outside / "victim", folder / "data" / name);
    }
    WriteFileAtomically(folder / "data" / "settings.json", "{}");
    const std::string id = LoadOrCreateDeviceId(folder / "data" / "device-id");
    {
        Logger logger;
        logger.SetEcho(false);
        // The log is opened at a name that is itself a link, so simply appending to it would write
        // into the target.
        logger.OpenFile(folder / "data" / "quillmoor.log");
        logger.Write(LogLevel::Error, "through the link?");
    }
    // Read after the logger's block has ended, so a line it wrote through the link would be in the
    // file by now.
    EXPECT_EQ(*ReadWholeFile(outside / "victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(folder / "data" / "settings.json"));
    EXPECT_FALSE(fs::is_symlink(folder / "data" / "device-id"));
    // The id is stored with a line break at the end, though the function returns it without one.
    EXPECT_EQ(*ReadWholeFile(folder / "data" / "device-id"), id + "\n");
    EXPECT_EQ(*ReadWholeFile(folder / "data" / "settings.json"), "{}");
}

TEST_F(Storage, EachCorruptionKeepsItsOwnCopyAndOnlyTheNewestFew) {
    const fs::path file = folder / "settings.json";
    for (int i = 0; i < 5; ++i) {
        Put(file, "damaged " + std::to_string(i));
        // Sets the file aside at once, which lets the next pass put a new one in its place.
        // Several passes can fall within the same second, so the order of the copies cannot rest
        // on the time alone.
        SetAsideCorrupt(file, "test");
    }
    const auto copies = CorruptCopies(file);
    // Index 2 is read below, so the test counts on at least three copies being kept. With five
    // made and three kept, numbers 2, 3 and 4 remain.
    ASSERT_EQ(copies.size(), CORRUPT_COPIES_KEPT);
    // Oldest first; the first two went.
    EXPECT_EQ(*ReadWholeFile(copies[0]), "damaged 2");
    EXPECT_EQ(*ReadWholeFile(copies[2]), "damaged 4");
    EXPECT_THAT(copies[0].filename().string(), ::testing::StartsWith("settings.json.corrupt-"));
}

TEST(CorruptCopyName, CarriesTheUtcTimeAndANumberWhenTaken) {
    const std::time_t when = 1798208000; // 2026-12-25 14:13:20 UTC
    // The function passed in tells whether a name is taken, so the naming can be tested without a
    // disk. Here no name is taken and no number is added.
    EXPECT_EQ(CorruptCopyName("Setting", when, [](const std::string&) { return false; }),
              "Setting.corrupt-20261225-141320");
    // With the plain name taken, numbering starts at 2.
    EXPECT_EQ(CorruptCopyName("Setting", when,
                              [](const std::string& n) { return n == "Setting.corrupt-20261225-141320"; }),
              "Setting.corrupt-20261225-141320-2");
    EXPECT_TRUE(IsCorruptCopyOf("Setting", "Setting.corrupt-20261225-141320-2"));
    // The two names differ by one letter, so the whole name before the suffix has to match, not
    // just its beginning.
    EXPECT_FALSE(IsCorruptCopyOf("Setting", "Settings.corrupt-20261225-141320"));
    EXPECT_FALSE(IsCorruptCopyOf("Stats", "Setting.corrupt-20261225-141320"));
}

TEST_F(Storage, TheDataFolderWritesReadsListsAndDeletesTextFiles) {
    DataFolder data(folder / "data");
    // Nothing has created this folder in the test, and listing it gives an empty result, not an
    // error.
    EXPECT_TRUE(data.List().empty());
    data.WriteText("Ranking March 2024", "a");
    data.WriteText("Ranking April 2024", "b");
    data.WriteText("March 2024", "c");
    EXPECT_TRUE(data.Exists("March 2024"));
    EXPECT_FALSE(data.Exists("May 2024"));
    EXPECT_EQ(data.ReadText("Ranking April 2024"), "b");
    EXPECT_THROW(data.ReadText("May 2024"), IoError);
    // March was written before April, but the list comes back sorted by name. "March 2024" is left
    // out because the pattern must match from the first character.
    EXPECT_THAT(data.List("Ranking *"), ::testing::ElementsAre("Ranking April 2024", "Ranking March 2024"));
    EXPECT_THAT(data.List("M?rch*"), ::testing::ElementsAre("March 2024"));
    data.WriteText("March 2024", "replaced");
    EXPECT_EQ(data.ReadText("March 2024"), "replaced");
    // Remove tells whether there was a file to delete, so the second call returns false and does
    // not throw.
    EXPECT_TRUE(data.Remove("March 2024"));
    EXPECT_FALSE(data.Remove("March 2024"));
    data.RemoveAll();
    EXPECT_TRUE(data.List().empty());
}

TEST_F(Storage, DataFolderNamesCannotReachOutsideTheFolder) {
    DataFolder data(folder / "data");
    // Lies beside the data folder, exactly where "../secret" would lead.
    Put(folder / "secret", "keep");
    for (const std::string name : {"../secret", "a/b", "", "..", "x.tmp"}) {
        EXPECT_THROW(data.WriteText(name, "x"), IoError) << name;
        // A bad name is an error even for a mere question; false would look like a file that does
        // not exist.
        EXPECT_THROW(data.Exists(name), IoError) << name;
    }
    EXPECT_EQ(*ReadWholeFile(folder / "secret"), "keep");
}

TEST(PatternMatch, StarAndQuestionMark) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star may stand for nothing, a question mark needs exactly one character, and the pattern
    // must cover the whole name: "a*c" fails on "abcd" because of the d. "Ranking *" fails on
    // "Ranking" because the space is missing.
    for (Case c :
         {Case{"*", "", true}, Case{"*", "abc", true}, Case{"a*c", "abbbc", true}, Case{"a*c", "abcd", false},
          Case{"?b?", "abc", true}, Case{"?b?", "ab", false}, Case{"*2024", "Ranking 2024", true},
          Case{"Ranking *", "Ranking", false}, Case{"**a", "xa", true}}) {
        EXPECT_EQ(DataFolder::Matches(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    }
}

TEST_F(Storage, TheDeviceIdIsMadeOnceAndKept) {
    std::string first = LoadOrCreateDeviceId(folder / "device-id");
    EXPECT_TRUE(IsUuid(first)) << first;
    // The second call reads the stored id and does not make another.
    EXPECT_EQ(LoadOrCreateDeviceId(folder / "device-id"), first);
    // Text that is not a UUID is set aside as corrupt and a new id takes its place.
    Put(folder / "device-id", "not an id");
    std::string replaced = LoadOrCreateDeviceId(folder / "device-id");
    EXPECT_TRUE(IsUuid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_EQ(CorruptCopies(folder / "device-id").size(), 1u);
}

TEST_F(Storage, TheLogFileIsRotatedAtItsLimit) {
    Logger logger;
    logger.SetEcho(false);
    logger.OpenFile(folder / "quillmoor.log", 100);
    // Each entry takes about 20 bytes with its level and line break, so twelve come to over 200
    // and the limit of 100 must force a rotation.
    for (int i = 0; i < 12; ++i) {
        logger.Write(LogLevel::Info, "line number " + std::to_string(i));
    }
    // Closed before the sizes are checked, so that no text is still waiting in a buffer.
    logger.CloseFile();
    EXPECT_TRUE(fs::exists(folder / "quillmoor.log.1"));
    EXPECT_LE(fs::file_size(folder / "quillmoor.log"), 100u);
    EXPECT_THAT(*ReadWholeFile(folder / "quillmoor.log"), ::testing::HasSubstr("line number 11"));
}

TEST_F(Storage, DebugLinesReachTheLogFileOnlyBelowTheMinimumLevel) {
    Logger logger;
    logger.SetEcho(false);
    std::vector<std::string> heard;
    // The listener copies the text, because a string_view need not stay valid after the call.
    logger.AddListener([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    logger.OpenFile(folder / "quiet.log");
    logger.Write(LogLevel::Debug, "step detail");
    logger.Write(LogLevel::Info, "start line");
    // Applies only to later lines: the first debug line was already left out of the file and does
    // not appear afterwards.
    logger.SetMinimumLevel(LogLevel::Debug);
    logger.Write(LogLevel::Debug, "verbose detail");
    logger.CloseFile();
    const std::string text = *ReadWholeFile(folder / "quiet.log");
    EXPECT_EQ(text, "info: start line\ndebug: verbose detail\n");
    EXPECT_EQ(heard.size(), 3u) << "listeners hear every level";
}

TEST_F(Storage, AHugeLineIsCutSoTheLogCapHolds) {
    Logger logger;
    logger.SetEcho(false);
    // The limit is well below the length of the first entry, so the second entry makes the file
    // rotate and the long one ends up in the ".1" file.
    logger.OpenFile(folder / "quillmoor.log", 1000);
    LogCapture capture;
    logger.Write(LogLevel::Error, "bad token '" + std::string(100000, 'x') + "'");
    logger.Write(LogLevel::Info, "after");
    logger.CloseFile();
    // The extra 100 bytes leave room for the level in front and the note on how much was cut.
    EXPECT_LE(fs::file_size(folder / "quillmoor.log.1"), Logger::MAX_LINE + 100);
    EXPECT_THAT(*ReadWholeFile(folder / "quillmoor.log.1"), ::testing::HasSubstr("bytes more)"));
    // Text within the limit comes back unchanged. In the next check a limit of 3 falls between the
    // two bytes of one character, so the cut moves back to 2 and the remaining 6 - 2 = 4 bytes are
    // reported.
    EXPECT_EQ(Shortened("short"), "short");
    // A cut never splits a character.
    EXPECT_EQ(Shortened("ab\xc3\xa9"
                        "cd",
                        3),
              "ab... (4 bytes more)");
}

TEST_F(Storage, IntegersOutsideThe32BitRangeReadAsTheFallback) {
    // The first two lie one step outside the range on either side, the third is 2^63 and the last
    // is 2^64 - 1. Plain narrowing would wrap them: 2147483648 would become -2147483648, and the
    // last would become -1.
    for (const std::string big :
         {"2147483648", "-2147483649", "9223372036854775808", "18446744073709551615"}) {
        Put(folder / "settings.json", "{\"launchCount\":" + big + "}");
        EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount", 7), 7) << big;
    }
    Put(folder / "settings.json", "{\"launchCount\":2147483647}");
    // The largest 32-bit value is itself in range and must not turn into the fallback.
    EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount", 7), 2147483647);
}
