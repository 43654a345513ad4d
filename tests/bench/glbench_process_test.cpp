// glbench as a process: the start-up check of the search library, the
// presets from VEY.INI, exit codes.
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using veytest::ProgramRun;

// The default wait suits runs that are expected to end by themselves. A test that expects the
// program to keep running passes a shorter one, because such a run uses up the whole wait.
ProgramRun runGlbench(const veytest::WindowsDir& win, int wait = 15000) { return veytest::runProgram("glbench", win, wait); }

// One shown box as a single text: caption, message and button, parted by tabs, with line breaks as
// a literal \r\n. It is compared whole.
const QString finalLine =
    "Error\tErrors accured with one or more required DLLs.\\r\\nContact your system administrator! Halting "
    "System!\tOK";

const QByteArray benchSettings = "[Bench]\r\nUserName=clerk\r\nPassword=not-a-real-one\r\n";

}  // namespace

TEST(GlbenchStart, WithoutTheSearchLibraryItShowsTheThreeMessagesAndEndsWithZero) {
    veytest::WindowsDir win;
    win.write("VEY.INI", "[Path]\r\nDLLDir=" + win.path().toLatin1() + "/lib/\r\n" + benchSettings);
    const ProgramRun r = runGlbench(win);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    // The list comparison also fixes the order and the number of the boxes. Nothing was written to
    // lib/, so loading fails with error 3.
    EXPECT_EQ(r.dialogs, (QStringList{"Error\tCannot load \"" + win.path() + "/lib/SEARCH.DLL\" !\\r\\nError #3\tOK",
                                      "Error\tUnable to access SEARCH.DLL !\\r\\nWindows DLL error # 3.\tOK",
                                      finalLine}));
    // The password setting is never written anywhere.
    EXPECT_FALSE(r.output.contains("not-a-real-one"));
}

TEST(GlbenchStart, AWrongVersionOrAMissingExportEndsItBeforeAnyWindow) {
    struct Case {
        const char* tag;
        QString message;
    };
    const Case cases[] = {
        {"v2_01", "Error\tIncompatible SEARCH.DLL version!\\r\\nVersion 2 required.\tOK"},
        {"noexport", "Error\tUnable to verify SEARCH.DLL version!\tOK"},
    };
    for (const Case& c : cases) {
        // The skip leaves the whole test, not just this round, so one absent library also drops
        // the cases after it.
        if (!QFile::exists(VEY_TESTDLLS "/" + QString(c.tag) + "/SEARCH.DLL")) GTEST_SKIP() << "no stand-in library " << c.tag;
        veytest::WindowsDir win;
        win.write("VEY.INI", "[Path]\r\nDLLDir=" VEY_TESTDLLS "/" + QByteArray(c.tag) + "/\r\n");
        const ProgramRun r = runGlbench(win);
        ASSERT_TRUE(r.finished) << c.tag;
        EXPECT_EQ(r.exitCode, 0) << c.tag;
        EXPECT_EQ(r.dialogs, (QStringList{c.message, finalLine})) << c.tag;
    }
}

TEST(GlbenchStart, WithTheSearchLibraryItsMainWindowRuns) {
    // With and without the settings: a missing user name or password is
    // the empty text, not a failure.
    for (const QByteArray& settings : {benchSettings, QByteArray()}) {
        veytest::WindowsDir win;
        win.write("VEY.INI", "[Path]\r\nDLLDir=" + veytest::binDir().toLatin1() + "/\r\n" + settings);
        // Here an unfinished run is the success: the program is still up when the wait is over. An
        // early exit prints its code and output.
        const ProgramRun r = runGlbench(win, 2500);
        EXPECT_FALSE(r.finished) << "exit code " << r.exitCode << "\n" << r.output.toStdString();
        EXPECT_TRUE(r.dialogs.isEmpty()) << r.dialogs.join('\n').toStdString();
    }
}
