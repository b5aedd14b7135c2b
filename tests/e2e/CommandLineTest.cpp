/*
 * Checks that the command line parser accepts a celebration figure within its range, leaves it
 * unset when not given, and rejects other values with an exact message.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, CelebrateTakesAFigureFromZeroToThirtyAndIsListedInTheHelp) {
    std::string error;
    auto line = Quillmoor::ParseCommandLine({"--headless", "--celebrate", "30"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->celebrate, 30);
    EXPECT_FALSE(Quillmoor::ParseCommandLine({}, error)->celebrate);
    for (const char* bad : {"31", "-1", "five", ""}) {
        // Cleared so that a message left by the previous value cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(Quillmoor::ParseCommandLine({"--celebrate", bad}, error)) << bad;
        EXPECT_EQ(error, "--celebrate takes a figure number from 0 to 30") << bad;
    }
    EXPECT_FALSE(Quillmoor::ParseCommandLine({"--celebrate"}, error));
    EXPECT_NE(std::string(Quillmoor::Usage()).find("--celebrate N"), std::string::npos);
}

} // namespace
