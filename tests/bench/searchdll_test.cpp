// SEARCH.DLL's SrchSourceCode: loaded, called and freed over and over in one
// process, as glshell does for every search. Nothing of the library may
// outlive FreeLibrary (its dialog, events waiting for it, meta-types, texts),
// so every round checks that the library really left the process, and the
// rounds after the first run on whatever the earlier ones left behind. Run
// under AddressSanitizer (-DVEY_ASAN=ON) this also catches use of freed
// library memory.
#include "varproc.h"

#include "benchfixture.h"
#include "searchdriver.h"
#include "testsupport.h"

#include "db/engine.h"
#include "forms/dialogs.h"
#include "forms/stdctrls.h"
#include "win/libloader.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>

using namespace vey;
using namespace searchtest;

namespace {

using TSrchSourceCode = void (*)(char* result256, TForm* caller, const search_params* params);

bool libraryMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/SEARCH.DLL");
}

int searchWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QString::fromLatin1(Caption)) ++n;
    return n;
}

class SearchDllTest : public BenchDbTest {};

}  // namespace

TEST_P(SearchDllTest, LoadedCalledAndFreedManyTimesItLeavesNothingBehind) {
    addCodes({"A1", "B2", "C3"});
    ASSERT_FALSE(libraryMapped());

    struct Round {
        const char* tag;
        search_params p;
        std::function<void(TForm*)> act;
        QString expected;
        int boxes;
    };
    const Round rounds[] = {
        {"locate and Enter", block(company_),
         [](TForm* d) {
             typeLocate(d, "B");
             clickButton(d, "b_locate");
             pressKey(d, Qt::Key_Return);
         },
         "B2", 0},
        {"cancel", block(company_), [](TForm* d) { clickButton(d, "b_done"); }, "", 0},
        {"select the first", block(company_), [](TForm* d) { clickButton(d, "b_select"); }, "A1", 0},
        {"slide show", block(QStringLiteral("SLIDE"), QStringLiteral("abced")),
         [](TForm* d) { clickButton(d, "b_select"); }, "", 0},
        {"refused connection", block(company_, QStringLiteral("NOSUCH")),
         [](TForm* d) { clickButton(d, "b_select"); }, "", 1},
        {"escape", block(company_), [](TForm* d) { pressKey(d, Qt::Key_Escape); }, "", 0},
    };

    const QString path = veytest::binDir() + QStringLiteral("/SEARCH.DLL");
    for (int i = 0; i < 24; ++i) {
        const Round& r = rounds[i % std::size(rounds)];
        SCOPED_TRACE(std::string(r.tag) + ", round " + std::to_string(i));
        boxes_.clear();

        const HINSTANCE h = LoadLibrary(path);
        ASSERT_GE(h, 32);
        auto* entry = reinterpret_cast<TSrchSourceCode>(GetProcAddress(h, "SrchSourceCode"));
        ASSERT_NE(entry, nullptr);

        char result[256];
        std::memset(result, 0x5A, sizeof result);
        whenSearchShows(r.act);
        entry(result, nullptr, &r.p);
        // The dialog is gone when the call returns, not some time later.
        EXPECT_EQ(searchWindows(), 0);
        FreeLibrary(h);
        EXPECT_FALSE(libraryMapped());

        // Whatever the library queued would run now, in freed code.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        const QByteArray expected = r.expected.toLatin1();
        EXPECT_EQ(static_cast<unsigned char>(result[0]), expected.size());
        EXPECT_EQ(QByteArray(result + 1, expected.size()), expected);
        EXPECT_EQ(QByteArray(result + 1 + expected.size(), 255 - expected.size()),
                  QByteArray(255 - expected.size(), '\0'));
        EXPECT_EQ(boxes_.size(), r.boxes);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchDllTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         engineName);
