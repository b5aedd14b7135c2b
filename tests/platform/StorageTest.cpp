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

struct Storage : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("qm-storage-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
};

} // namespace

TEST_F(Storage, SettingsSurviveASaveAndAReload) {
    {
        KeyValueStore store(folder / "settings.json");
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetString("Name", "Player"), "Player");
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
    EXPECT_FALSE(KeyValueStore(folder / "settings.json").HasKey("Name"));
}

TEST_F(Storage, ACorruptSettingsFileIsSetAsideAndDefaultsApply) {
    for (const std::string bad : {"{\"Name\": \"Ann\"", "[1, 2, 3]", "\x01\x02garbage"}) {
        Put(folder / "settings.json", bad);
        LogCapture log;
        KeyValueStore store(folder / "settings.json");
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetInt("launchCount", 7), 7);
        EXPECT_TRUE(log.Contains("corrupt")) << bad;
        EXPECT_FALSE(fs::exists(folder / "settings.json"));
        EXPECT_EQ(*ReadWholeFile(folder / "settings.json.corrupt"), bad);
        // And the store works on from the defaults.
        store.SetInt("launchCount", 1);
        store.Save();
        EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount"), 1);
    }
}

TEST_F(Storage, AFailedWriteLeavesTheOldFileWholeAndSaysWhere) {
    fs::path file = folder / "settings.json";
    WriteFileAtomically(file, "old");
    // The temporary's place is taken by a folder, so the write fails before touching the file.
    fs::create_directory(folder / "settings.json.tmp");
    try {
        WriteFileAtomically(file, "new");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("settings.json.tmp"));
    }
    EXPECT_EQ(*ReadWholeFile(file), "old");
    fs::remove(folder / "settings.json.tmp");
    WriteFileAtomically(file, "new");
    EXPECT_EQ(*ReadWholeFile(file), "new");
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(Storage, TheDataFolderWritesReadsListsAndDeletesTextFiles) {
    DataFolder data(folder / "data");
    EXPECT_TRUE(data.List().empty());
    data.WriteText("Ranking March 2024", "a");
    data.WriteText("Ranking April 2024", "b");
    data.WriteText("March 2024", "c");
    EXPECT_TRUE(data.Exists("March 2024"));
    EXPECT_FALSE(data.Exists("May 2024"));
    EXPECT_EQ(data.ReadText("Ranking April 2024"), "b");
    EXPECT_THROW(data.ReadText("May 2024"), IoError);
    EXPECT_THAT(data.List("Ranking *"), ::testing::ElementsAre("Ranking April 2024", "Ranking March 2024"));
    EXPECT_THAT(data.List("M?rch*"), ::testing::ElementsAre("March 2024"));
    data.WriteText("March 2024", "replaced");
    EXPECT_EQ(data.ReadText("March 2024"), "replaced");
    EXPECT_TRUE(data.Remove("March 2024"));
    EXPECT_FALSE(data.Remove("March 2024"));
    data.RemoveAll();
    EXPECT_TRUE(data.List().empty());
}

TEST_F(Storage, DataFolderNamesCannotReachOutsideTheFolder) {
    DataFolder data(folder / "data");
    Put(folder / "secret", "keep");
    for (const std::string name : {"../secret", "a/b", "", "..", "x.tmp"}) {
        EXPECT_THROW(data.WriteText(name, "x"), IoError) << name;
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
    EXPECT_EQ(LoadOrCreateDeviceId(folder / "device-id"), first);
    Put(folder / "device-id", "not an id");
    std::string replaced = LoadOrCreateDeviceId(folder / "device-id");
    EXPECT_TRUE(IsUuid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_TRUE(fs::exists(folder / "device-id.corrupt"));
}

TEST_F(Storage, TheLogFileIsRotatedAtItsLimit) {
    Logger logger;
    logger.SetEcho(false);
    logger.OpenFile(folder / "quillmoor.log", 100);
    for (int i = 0; i < 12; ++i) {
        logger.Write(LogLevel::Info, "line number " + std::to_string(i));
    }
    logger.CloseFile();
    EXPECT_TRUE(fs::exists(folder / "quillmoor.log.1"));
    EXPECT_LE(fs::file_size(folder / "quillmoor.log"), 100u);
    EXPECT_THAT(*ReadWholeFile(folder / "quillmoor.log"), ::testing::HasSubstr("line number 11"));
}

TEST_F(Storage, DebugLinesReachTheLogFileOnlyBelowTheMinimumLevel) {
    Logger logger;
    logger.SetEcho(false);
    std::vector<std::string> heard;
    logger.AddListener([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    logger.OpenFile(folder / "quiet.log");
    logger.Write(LogLevel::Debug, "step detail");
    logger.Write(LogLevel::Info, "start line");
    logger.SetMinimumLevel(LogLevel::Debug);
    logger.Write(LogLevel::Debug, "verbose detail");
    logger.CloseFile();
    const std::string text = *ReadWholeFile(folder / "quiet.log");
    EXPECT_EQ(text, "info: start line\ndebug: verbose detail\n");
    EXPECT_EQ(heard.size(), 3u) << "listeners hear every level";
}

TEST_F(Storage, IntegersOutsideThe32BitRangeReadAsTheFallback) {
    for (const std::string big :
         {"2147483648", "-2147483649", "9223372036854775808", "18446744073709551615"}) {
        Put(folder / "settings.json", "{\"launchCount\":" + big + "}");
        EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount", 7), 7) << big;
    }
    Put(folder / "settings.json", "{\"launchCount\":2147483647}");
    EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("launchCount", 7), 2147483647);
}
