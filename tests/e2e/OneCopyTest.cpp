// One copy of the game per storage folder: two real processes on one folder.
#include "app/StorageLock.h"
#include "e2e/ProgramRun.h"

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

// A file that is missing or cannot be opened gives an empty string and no error, so this can stand
// in a failure message before the file exists.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // Keyed by the path relative to the folder and sorted, so two snapshots compare equal whatever
    // order the directory was walked in. A file added, removed or changed by one byte makes them
    // differ; an empty folder does not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(folder).string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothingAndAKilledCopyLeavesNoLock) {
    // Kept apart from the storage folder, so that the script, the screenshot and the error files
    // do not turn up in its snapshots.
    const auto scratch = std::filesystem::temp_directory_path() / ("quillmoor-onecopy-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    const auto ready = scratch / "ready.png";
    // The screenshot tells this test that the first copy is up, and the long wait after it keeps
    // that copy alive while the others start. The temporary stream closes at the end of the
    // statement, so the script is complete before a process reads it.
    std::ofstream(scratch / "idle.txt") << "wait 2\nscreenshot " << ready.string() << "\nwait 600\n";
    const std::string folder = storage.string();
    GameProcess first({QUILLMOOR_PATH, "--headless", "--data-dir", folder, "--script", (scratch / "idle.txt").string()},
                      scratch / "first.err");
    // At most 1200 waits of 50 ms, a minute. Wait(0) only polls and gives -1 for a running
    // process, so a first copy that died ends the test at once with its error output.
    for (int tries = 0; tries < 1200 && !std::filesystem::exists(ready); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(first.Wait(0), -1) << "the first copy ended: " << ReadAll(scratch / "first.err");
    }
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the first copy did not reach its menu";
    const auto before = Snapshot(storage);
    ASSERT_TRUE(before.count("settings.json")) << "the first copy stored its settings";

    GameProcess second({QUILLMOOR_PATH, "--headless", "--frames", "30", "--data-dir", folder}, scratch / "second.err");
    const int code = second.Wait(60);
    // Wait gives -1 when the time runs out, which is not 0 either, so both checks are needed to
    // tell a refusal from a hang.
    EXPECT_NE(code, 0) << "a second copy does not run";
    EXPECT_NE(code, -1) << "a second copy ends at once";
    const std::string said = ReadAll(scratch / "second.err");
    EXPECT_NE(said.find("The game is already running with the data folder " + folder + " (process " +
                        std::to_string(first.pid) + ")"),
              std::string::npos)
        << said;
    EXPECT_EQ(Snapshot(storage), before) << "the second copy wrote nothing, not even to the log";
    // One start line from the first copy; the third run below brings it to two, so the refused
    // copy has added none.
    EXPECT_EQ(Count(before.at("quillmoor.log"), "start: data in"), 1);
    EXPECT_EQ(first.Wait(0), -1) << "the first copy runs on";

    // SIGKILL leaves the program no chance to clean up, and Kill also waits for the process to be
    // gone before the third one starts.
    first.Kill();
    GameProcess third({QUILLMOOR_PATH, "--headless", "--frames", "30", "--data-dir", folder}, scratch / "third.err");
    EXPECT_EQ(third.Wait(60), 0) << "the kill left no lock behind: " << ReadAll(scratch / "third.err");
    EXPECT_EQ(Count(ReadAll(storage / "quillmoor.log"), "start: data in"), 2);
    std::filesystem::remove_all(scratch);
}

TEST_F(ProgramTest, TheLockIsHeldWhileItLivesAndFreeOnceItIsGone) {
    std::filesystem::create_directories(storage);
    std::string why;
    {
        auto lock = Quillmoor::StorageLock::Acquire(storage, why);
        ASSERT_TRUE(lock) << why;
        // Another open of the file is another holder, as a second process would be.
        EXPECT_FALSE(Quillmoor::StorageLock::Acquire(storage, why));
        EXPECT_NE(why.find("already running"), std::string::npos) << why;
    }
    // The block above has ended and destroyed the lock, so the same folder can be had again in the
    // same process.
    EXPECT_TRUE(Quillmoor::StorageLock::Acquire(storage, why)) << "released with its holder";
}

TEST_F(ProgramTest, AFolderThatCannotBeWrittenStillLocksWithItsLockFileAndRunsWithoutOne) {
    std::filesystem::create_directories(storage / "with");
    std::filesystem::create_directories(storage / "without");
    std::string why;
    // A lock file left by an earlier run.
    ASSERT_TRUE(Quillmoor::StorageLock::Acquire(storage / "with", why));
    // Made only after the lock file exists in the first folder. Both objects are destroyed before
    // the fixture removes the storage folder, which needs it writable again.
    ReadOnlyPath with(storage / "with");
    ReadOnlyPath without(storage / "without");
    if (!with.Works() || !without.Works()) {
        GTEST_SKIP() << "this machine cannot make a folder read-only for this process";
    }
    auto held = Quillmoor::StorageLock::Acquire(storage / "with", why);
    ASSERT_TRUE(held);
    EXPECT_FALSE(Quillmoor::StorageLock::Acquire(storage / "with", why)) << "a second copy is still refused";

    // A refusal is an empty result; here a lock object does come back, and its warning tells that
    // no file stands behind it.
    auto first = Quillmoor::StorageLock::Acquire(storage / "without", why);
    ASSERT_TRUE(first) << "nothing can be written there, so nothing can be lost: the game runs";
    EXPECT_NE(first->Warning().find("No lock file can be made in"), std::string::npos) << first->Warning();
    EXPECT_FALSE(std::filesystem::exists(storage / "without" / Quillmoor::StorageLock::FILE_NAME));
}

} // namespace
