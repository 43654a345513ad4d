/*
 * Checks a text type with a fixed room and a length byte in front, and the comparison that goes
 * with it. Storing cuts a text to the room and clears what is left over. Reading limits the length
 * byte to the room, so a block filled from outside cannot make it run on. CompareShort and IsBlank
 * work by character code.
 */
#include "rtl/shortstring.h"

#include <gtest/gtest.h>

#include <cstring>

using vey::CompareShort;
using vey::IsBlank;
using vey::ShortString;

TEST(ShortString, StoringKeepsTheFirstCharactersAndNeverFails) {
    ShortString<5> s = "ABCDEFG";
    EXPECT_EQ(s.str(), "ABCDE");
    EXPECT_EQ(s.size(), 5u);
    s = "XY";
    EXPECT_EQ(s.str(), "XY");
    // The rest of the room is cleared, so a block holds no stale bytes.
    EXPECT_EQ(s.data[2], '\0');
    // Both rooms matter: all 13 characters fit into 40, then the first 8 are kept.
    ShortString<8> from = ShortString<40>("SEARCHLIBRARY");
    EXPECT_EQ(from.str(), "SEARCHLI");
    ShortString<255> longest = std::string(300, 'x');
    EXPECT_EQ(longest.size(), 255u);
    // One length byte and 40 characters, without padding, so it can lie at any offset in a block.
    EXPECT_EQ(sizeof(ShortString<40>), 41u);
    EXPECT_EQ(alignof(ShortString<40>), 1u);
}

TEST(ShortString, OrderIsByCharacterCodeWithPrefixesFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"A", "B", -1}, {"B", "A", 1}, {"AB", "AB", 0}, {"AB", "ABC", -1}, {"", "A", -1},
        {"a", "B", 1},  // lower case sorts after upper case
        {"\xE9", "z", 1},  // codes above 127 compare unsigned
        {"ZZ", "a", -1},
    };
    for (const Case& c : cases) {
        const int r = CompareShort(c.a, c.b);
        // Only the sign is compared, not the size of the result: 7 becomes 1 and -3 becomes -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// The rule is the ordering against one blank, not a search for visible characters. "\x01xyz" is
// blank because code 1 is below 32, while two blanks are not, since a longer text sorts after its
// prefix.
TEST(ShortString, BlankMeansAtOrBelowASingleBlank) {
    for (const char* blank : {"", " ", "\t", "\x01xyz", "\n "}) EXPECT_TRUE(IsBlank(blank)) << '"' << blank << '"';
    for (const char* filled : {"  ", " A", "A", "!", "0"}) EXPECT_FALSE(IsBlank(filled)) << '"' << filled << '"';
}

TEST(ShortString, QtTextsRoundTripAsLatin1) {
    ShortString<10> s = QStringLiteral("Caf\u00e9");
    // Four characters are four bytes in Latin-1; UTF-8 would need five.
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.qstr(), QStringLiteral("Caf\u00e9"));
}

TEST(ShortString, ALengthByteBeyondTheRoomNeverReadsPastIt) {
    struct Block {
        ShortString<5> first;
        // guard follows the five characters directly, so a read that believed a length of 200
        // would bring "GARD" into the text.
        char guard[4];
    } block{};
    std::memcpy(block.guard, "GARD", 4);
    block.first.len = 200;  // as a block from outside might carry
    std::memcpy(block.first.data, "ABCDE", 5);
    EXPECT_EQ(block.first.size(), 5u);
    EXPECT_EQ(block.first.str(), "ABCDE");
    EXPECT_EQ(block.first.qstr(), "ABCDE");
}
