// The string table and bitmaps by name, from the modules' Qt resources.
#include "win/resources.h"

#include <gtest/gtest.h>

using namespace vey;

TEST(Resources, StringTableJoinsEveryModulesFileFirstEntryWins) {
    // The lookups below read the table that this call rebuilds.
    ReloadStringTable();
    EXPECT_EQ(LoadStr(62019), "First record") << "the navigator's file is read before zz_test";
    EXPECT_EQ(LoadStr(62029), "Delete record?");
    // The expected text is the decoded one: a real line feed, a real tab and a single backslash.
    EXPECT_EQ(LoadStr(70001), "two\nlines\tand a tab \\ backslash");
    EXPECT_EQ(LoadStr(70002), "tab separated");
    // QString compares a null and an empty text as equal, so these checks hold for either.
    EXPECT_EQ(LoadStr(70003), QString());
    EXPECT_EQ(LoadStr(70004), QString());
    EXPECT_EQ(LoadStr(12345), QString()) << "no such entry: an empty text";
}

TEST(Resources, BitmapsByNameWithoutRegardToCase) {
    const QPixmap next = LoadBitmap(QStringLiteral("vey_next"));
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(next.size(), QSize(40, 20));
    EXPECT_TRUE(LoadBitmap(QStringLiteral("VEY_NOSUCH")).isNull());
    // A null name gives a null pixmap, just like an unknown name.
    EXPECT_TRUE(LoadBitmap(QString()).isNull());
}
