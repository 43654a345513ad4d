// glshell as a process: start-up check, messages through the dialog log,
// exit codes.
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using veytest::ProgramRun;

ProgramRun runGlshell(const veytest::WindowsDir& win, int wait = 15000) { return veytest::runProgram("glshell", win, wait); }

const QString finalLine =
    "Error\tErrors accured with one or more required DLLs.\\r\\nContact your system administrator! Halting "
    "System!\tOK";

}  // namespace

TEST(GlshellStart, MissingLibraryShowsThreeMessagesAndEndsWithZero) {
    veytest::WindowsDir win;
    win.write("VEY.INI", "[Path]\r\nDLLDir=" + win.path().toLatin1() + "/lib/\r\n");
    const ProgramRun r = runGlshell(win);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.dialogs.size(), 3);
    EXPECT_EQ(r.dialogs[0], "Error\tCannot load \"" + win.path() + "/lib/SEARCH.DLL\" !\\r\\nError #3\tOK");
    EXPECT_EQ(r.dialogs[1], "Error\tUnable to access SEARCH.DLL !\\r\\nWindows DLL error # 3.\tOK");
    EXPECT_EQ(r.dialogs[2], finalLine);
}

TEST(GlshellStart, WrongVersionAndMissingExport) {
    struct Case {
        const char* tag;
        QString message;
    };
    const Case cases[] = {
        {"v2_01", "Error\tIncompatible SEARCH.DLL version!\\r\\nVersion 2 required.\tOK"},
        {"noexport", "Error\tUnable to verify SEARCH.DLL version!\tOK"},
    };
    for (const Case& c : cases) {
        veytest::WindowsDir win;
        win.write("VEY.INI", "[Path]\r\nDLLDir=" VEY_TESTDLLS "/" + QByteArray(c.tag) + "/\r\n");
        const ProgramRun r = runGlshell(win);
        ASSERT_TRUE(r.finished) << c.tag;
        EXPECT_EQ(r.exitCode, 0) << c.tag;
        EXPECT_EQ(r.dialogs, (QStringList{c.message, finalLine})) << c.tag;
    }
}

TEST(GlshellStart, GoodLibraryPassesAndTheLoopRuns) {
    veytest::WindowsDir win;
    win.write("VEY.INI", "[Path]\r\nDLLDir=" + veytest::binDir().toLatin1() + "/\r\n");
    const ProgramRun r = runGlshell(win, 2500);
    EXPECT_FALSE(r.finished) << "exit code " << r.exitCode;
    EXPECT_TRUE(r.dialogs.isEmpty()) << r.dialogs.join('\n').toStdString();
}
