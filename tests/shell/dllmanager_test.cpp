#include "forms/dialogs.h"
#include "rtl/system.h"
#include "testsupport.h"
#include "varproc.h"
#include "win/libloader.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vey;

namespace {

struct Halted {
    int code;
};

struct Box {
    QString title, text;
};

// Runs the start-up check in this process: dialogs are recorded, the end
// of the program is caught.
class DllManager : public ::testing::Test {
protected:
    void SetUp() override {
        dialogseam::SetHook([this](const QString& t, const QString& x, const QStringList&, int d) {
            boxes.push_back({t, x});
            return d;
        });
        SetHaltHandler([](int code) { throw Halted{code}; });
        required_dlls[SEARCH_DLL] = {ShortString<8>("SEARCH"), 0, 0, 2.0, dll_passed};
        dll_error = false;
        dll_dir = "";
        boxes.clear();
    }
    void TearDown() override {
        RunExitProcs();
        dialogseam::SetHook(nullptr);
        SetHaltHandler(nullptr);
    }

    void useIni(const QString& dllDir) { win.write("VEY.INI", "[Path]\r\nDLLDir=" + dllDir.toLatin1() + "\r\n"); }
    static QString dlls(const char* tag) { return QStringLiteral(VEY_TESTDLLS "/") + tag + "/"; }

    // Returns the exit code, or -1 when the check passed.
    int runCheck() {
        try {
            InitRequiredDlls();
            return -1;
        } catch (const Halted& h) {
            return h.code;
        }
    }

    veytest::WindowsDir win;
    std::vector<Box> boxes;
};

const QString finalMessage =
    "Errors accured with one or more required DLLs.\r\nContact your system administrator! Halting System!";

}  // namespace

TEST_F(DllManager, VersionToleranceInExtendedPrecision) {
    struct Case {
        const char* tag;
        bool passes;
    };
    const Case cases[] = {
        {"v2_0", true},   {"v2_005", true}, {"v2_0089", true}, {"v2_009", true},
        {"v1_991", true}, {"v2_01", false}, {"v1_99", false},  {"vnan", false},
    };
    for (const Case& c : cases) {
        SetUp();
        useIni(dlls(c.tag));
        const int code = runCheck();
        if (c.passes) {
            EXPECT_EQ(code, -1) << c.tag;
            EXPECT_TRUE(boxes.empty()) << c.tag;
            EXPECT_EQ(required_dlls[SEARCH_DLL].status, dll_passed);
        } else {
            EXPECT_EQ(code, 0) << c.tag;
            ASSERT_EQ(boxes.size(), 2u) << c.tag;
            EXPECT_EQ(boxes[0].title, "Error");
            EXPECT_EQ(boxes[0].text, "Incompatible SEARCH.DLL version!\r\nVersion 2 required.");
            EXPECT_EQ(boxes[1].text, finalMessage);
            EXPECT_EQ(required_dlls[SEARCH_DLL].status, dll_incompatible);
        }
        // Whatever the outcome, nothing stays loaded.
        EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0) << c.tag;
        EXPECT_EQ(ModuleUsage(required_dlls[SEARCH_DLL].module_handle), 0) << c.tag;
        TearDown();
    }
}

TEST_F(DllManager, RequiredVersionIsShownInTheGeneralFormat) {
    required_dlls[SEARCH_DLL].required_version = 2.25;
    useIni(dlls("v2_0"));
    EXPECT_EQ(runCheck(), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "Incompatible SEARCH.DLL version!\r\nVersion 2.25 required.");
}

TEST_F(DllManager, MissingExportIsUnverifiedAndReleasedAtTheEnd) {
    useIni(dlls("noexport"));
    int usageAtHalt = -1;
    SetHaltHandler([&](int code) {
        usageAtHalt = required_dlls[SEARCH_DLL].usage_count;
        throw Halted{code};
    });
    EXPECT_EQ(runCheck(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Unable to verify SEARCH.DLL version!");
    EXPECT_EQ(boxes[1].text, finalMessage);
    EXPECT_EQ(usageAtHalt, 0);
    EXPECT_EQ(ModuleUsage(required_dlls[SEARCH_DLL].module_handle), 0);
    EXPECT_EQ(dll_version_entry, nullptr);
}

TEST_F(DllManager, FailedLoadShowsThreeMessagesInOrder) {
    struct Case {
        QString dllDir;  // null: no INI file at all
        QString loadMessage;
        int code;
        bool noPathLine;
    };
    const QString missing = win.path() + "/nowhere/";
    const QString noSlash = dlls("v2_0").chopped(1);
    const Case cases[] = {
        {missing, "Cannot load \"" + missing + "SEARCH.DLL\" !\r\nError #3", 3, false},
        // Without the trailing '/' the directory and the name run together.
        {noSlash, "Cannot load \"" + noSlash + "SEARCH.DLL\" !\r\nError #2", 2, false},
        {"", "Cannot load \"SEARCH.DLL\" !\r\nError #2", 2, true},
        {QString(), "Cannot load \"SEARCH.DLL\" !\r\nError #2", 2, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.dllDir.isNull()) useIni(c.dllDir);
        else QFile::remove(win.path() + "/VEY.INI");
        EXPECT_EQ(runCheck(), 0);
        ASSERT_EQ(boxes.size(), 3u) << c.dllDir.toStdString();
        EXPECT_EQ(boxes[0].text, c.loadMessage);
        EXPECT_EQ(boxes[1].text, QString("Unable to access SEARCH.DLL !\r\n") +
                                     (c.noPathLine ? "No path specified in your INI-File.\r\n" : "") +
                                     "Windows DLL error # " + QString::number(c.code) + ".");
        EXPECT_EQ(boxes[2].text, finalMessage);
        EXPECT_EQ(required_dlls[SEARCH_DLL].status, dll_not_loaded);
        TearDown();
    }
}

TEST_F(DllManager, NoPathButFoundByTheSystemSearchPasses) {
    QFile::remove(win.path() + "/VEY.INI");
    ASSERT_TRUE(QFile::copy(dlls("v2_0") + "SEARCH.DLL", win.path() + "/SEARCH.DLL"));
    EXPECT_EQ(runCheck(), -1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DllManager, AFileThatIsNotALibrary) {
    win.write("SEARCH.DLL", "MZ but not really");
    useIni(win.path() + "/");
    EXPECT_EQ(runCheck(), 0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Cannot load \"" + win.path() + "/SEARCH.DLL\" !\r\nError #11");
}

TEST_F(DllManager, LongPathsAreCutTo79Characters) {
    const QString longPath = "/" + QString(100, 'p') + "/SEARCH.DLL";
    // The cut leaves "/ppp…" in the root directory, which holds no such file.
    EXPECT_EQ(LoadDll(longPath), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot load \"" + longPath.left(79) + "\" !\r\nError #2");
}

TEST_F(DllManager, ReleaseByNameFreesOnlyRecordedLoads) {
    const std::uint16_t h = LoadDll(dlls("v2_0") + "SEARCH.DLL");
    ASSERT_GE(h, 32);
    required_dlls[SEARCH_DLL].module_handle = h;
    required_dlls[SEARCH_DLL].usage_count = 1;

    for (const char* other : {"search", "OTHER", ""}) {
        ReleaseDll(other);
        EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 1) << other;
    }
    ReleaseDll("SEARCHLIBRARY");  // cut to "SEARCHLI": no match either
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 1);

    ReleaseDll("SEARCH");
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    EXPECT_EQ(ModuleUsage(h), 0);
    ReleaseDll("SEARCH");  // a count of 0 stays 0
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
}

TEST_F(DllManager, ExitProcedureFreesWhatIsStillLoaded) {
    useIni(dlls("v2_0"));
    ASSERT_EQ(runCheck(), -1);
    // A search that failed half-way leaves its load recorded.
    const std::uint16_t h = LoadDll(dlls("v2_0") + "SEARCH.DLL");
    required_dlls[SEARCH_DLL].module_handle = h;
    required_dlls[SEARCH_DLL].usage_count = 1;
    RunExitProcs();
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    EXPECT_EQ(ModuleUsage(h), 0);
    RunExitProcs();  // a second end does nothing more
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
}
