/*
 * Checks which nicknames the rule accepts and that the default name, built from a digest of the
 * player's identifier, passes that same rule.
 */
#include "scoring/Digest.h"
#include "scoring/Nickname.h"

#include <gtest/gtest.h>

namespace {

TEST(Nickname, LettersDigitsSingleInnerSpacesAndThreeMarksUpToSixteen) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"Quill42", true},          {"Ada Lovelace", true},       {"a-b_c.d", true},
        {"abcdefghijklmnop", true}, {"A", true},                  {"", false},
        {"abcdefghijklmnopq", false}, {" Ada", false},            {"Ada ", false},
        {"Ada  Lovelace", false},   {"tab\there", false},         {"\xc3\xa9t\xc3\xa9", false},
        {"\xf0\x9f\x98\x80", false}, {"semi;colon", false},       {"new\nline", false},
        {" ", false},
    };
    // The table stands on both sides of the length limit, with 16 letters accepted and 17 refused.
    // Accented letters and emoji fail as well.
    for (const auto& c : cases) {
        EXPECT_EQ(Nickname::IsValid(c.name), c.valid) << c.name;
    }
}

TEST(Nickname, TheDefaultIsMadeFromTheDigestAndPassesTheRule) {
    const std::string id = "3f2a9b1c-44de-8e0f-1234-56789abcdef0";
    const std::string name = Nickname::Default(id);
    // "ID" and ten hex digits make 12 characters, within the limit of sixteen.
    EXPECT_EQ(name, "ID" + GameScore::Sha256Hex(id).substr(0, 10));
    EXPECT_EQ(name.find("3f2a9b1c"), std::string::npos) << "nothing of the raw identifier";
    EXPECT_TRUE(Nickname::IsValid(name));
    EXPECT_TRUE(Nickname::IsValid(Nickname::Default("")));
    // This is the published SHA-256 test value for "abc".
    EXPECT_EQ(GameScore::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
