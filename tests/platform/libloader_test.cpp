/*
 * Loads real library files and checks the handles, the use counts and the small numbers that stand
 * for failures. LoadLibrary returns one integer for both outcomes: a value below 32 is an error
 * code, anything else a handle. A caller must therefore test the value before using or freeing it.
 */
#include "testsupport.h"
#include "win/libloader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vey;

TEST(LibraryLoader, FailuresGiveThePlatformsSmallCodes) {
    veytest::WindowsDir win;
    win.write("NOTALIB.DLL", "this is text, not a library");
    struct Case {
        QString path;
        int code;
    };
    // Code 2 means no library file was found, 3 that a directory in the path is missing, and 11
    // that the file exists but is not a library.
    const Case cases[] = {
        {win.path() + "/MISSING.DLL", 2},
        {win.path() + "/nodir/SEARCH.DLL", 3},
        {win.path() + "/NOTALIB.DLL", 11},
        {win.path(), 2},  // a directory is not a library file
        {"NOSUCHLIB.DLL", 2},
        {"", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadLibrary(c.path), c.code) << c.path.toStdString();
}

TEST(LibraryLoader, HandlesAreCountedAndExportsFoundByName) {
    const HINSTANCE h = LoadLibrary(VEY_TESTLIB);
    ASSERT_GE(h, 32);
    // The lookup knows nothing of the signature, so the cast must match the function as the
    // library defines it.
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(h, "vey_test_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(h, "no_such_export"), nullptr);

    // A second load of the same library gives the same handle, counted.
    EXPECT_EQ(LoadLibrary(VEY_TESTLIB), h);
    EXPECT_EQ(ModuleUsage(h), 2);
    FreeLibrary(h);
    EXPECT_EQ(ModuleUsage(h), 1);
    FreeLibrary(h);
    EXPECT_EQ(ModuleUsage(h), 0);
    // The count has reached zero, so the old handle no longer finds even an export that exists.
    EXPECT_EQ(GetProcAddress(h, "vey_test_answer"), nullptr);
    FreeLibrary(h);  // freeing an unknown handle does nothing
}

TEST(LibraryLoader, BareNamesAreLookedForInTheWindowsDirectory) {
    veytest::WindowsDir win;
    ASSERT_TRUE(QFile::copy(VEY_TESTLIB, win.path() + "/BARE.DLL"));
    const HINSTANCE h = LoadLibrary("BARE.DLL");
    EXPECT_GE(h, 32);
    // EXPECT_GE lets the test go on after a failure, and an error code must not be freed as a
    // handle.
    if (h >= 32) FreeLibrary(h);
}
