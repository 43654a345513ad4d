// The search dialog of glbench and its entry SrchSourceCode, over a real
// company of each available engine.
#include "srch.h"

#include "benchfixture.h"
#include "searchdriver.h"
#include "testsupport.h"

#include "db/engine.h"
#include "forms/dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

#include <cstring>

using namespace vey;
using namespace searchtest;

namespace {

class SrchTest : public BenchDbTest {
protected:
    // One search: act runs on the shown dialog and has to end it.
    QString search(const search_params& p, std::function<void(TForm*)> act) {
        // The action is queued first because the next call returns only once the dialog has ended.
        whenSearchShows(std::move(act));
        return SrchSourceCode(nullptr, &p).qstr();
    }
};

}  // namespace

TEST_P(SrchTest, ListsTheCompanysCodesByCodeAndEnterAfterLocateReturnsTheLocatedCode) {
    addCodes({"C3", "A1", "b", "B2", "B"});
    QStringList listed, sqlLine;
    bool locateDefaultFirst = false, locateFocusedFirst = false;
    // The flags start with the opposite of what is expected, so a step that never ran cannot pass.
    bool selectDefaultAfter = false, gridFocusedAfter = false, locateDefaultAfter = true;
    QString located;
    const QString picked = search(block(company_), [&](TForm* d) {
        listed = shownCodes(d);
        sqlLine << part<TQuery>(d, "q_search")->SQL();
        locateFocusedFirst = QApplication::focusWidget() == part<TEdit>(d, "sle_Locate");
        locateDefaultFirst = part<TButton>(d, "b_locate")->Default() && !part<TButton>(d, "b_select")->Default();
        // B1 is not in the list. In the order A1, B, B2, C3, b the first code not below it is B2,
        // since B sorts before B1.
        typeLocate(d, "B1");
        clickButton(d, "b_locate");
        located = currentCode(d);
        gridFocusedAfter = QApplication::focusWidget() == part<QWidget>(d, "DBGrid1");
        selectDefaultAfter = part<TButton>(d, "b_select")->Default();
        locateDefaultAfter = part<TButton>(d, "b_locate")->Default() || part<TButton>(d, "b_done")->Default();
        veytest::saveScreen(d, "srch_located");
        // No button is clicked here: Return is pressed with the grid focused and b_select as the
        // default button, and that has to return the located row.
        pressKey(d, Qt::Key_Return);
    });
    // The order is by character code on both engines, so the lower case b comes after C3 and not
    // beside B.
    EXPECT_EQ(listed, (QStringList{"A1", "B", "B2", "C3", "b"}));
    // The company stands alone on the third line of the query, which is why other tests read it
    // with value(2).
    EXPECT_EQ(sqlLine, (QStringList{"SELECT DISTINCT source_code, source_desc", "FROM ", company_,
                                    ".gl_source_code ", "ORDER BY source_code"}));
    EXPECT_TRUE(locateFocusedFirst);
    EXPECT_TRUE(locateDefaultFirst);
    EXPECT_EQ(located, "B2");
    EXPECT_TRUE(gridFocusedAfter);
    EXPECT_TRUE(selectDefaultAfter);
    EXPECT_FALSE(locateDefaultAfter);
    EXPECT_EQ(picked, "B2");
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_P(SrchTest, LocateStopsOnTheFirstCodeNotBelowTheTextAndSkipsBlankTexts) {
    addCodes({"A1", "B2", "C3"});
    struct Step {
        const char* text;
        const char* current;
    };
    // Blank texts do not scan: the row reached before stays, where a scan
    // would have gone back to A1.
    const Step steps[] = {{"B", "B2"}, {"B2", "B2"}, {"Z", "C3"}, {"A", "A1"}, {"b", "C3"},
                          {"", "C3"},  {" B", "C3"}, {"\tA", "C3"}, {"A1", "A1"}};
    QStringList reached;
    int selectDefault = 0;
    search(block(company_), [&](TForm* d) {
        for (const Step& s : steps) {
            auto* edit = part<TEdit>(d, "sle_Locate");
            edit->setFocus();
            // The text is set directly rather than typed, as a tab sent as a key could move the
            // focus out of the edit.
            edit->setText(QString::fromLatin1(s.text));
            clickButton(d, "b_locate");
            reached << currentCode(d);
            if (part<TButton>(d, "b_select")->Default()) ++selectDefault;
        }
        clickButton(d, "b_done");
    });
    QStringList expected;
    for (const Step& s : steps) expected << s.current;
    EXPECT_EQ(reached, expected);
    // Locate has to make b_select the default after each step, also after the blank texts that do
    // not scan.
    EXPECT_EQ(selectDefault, static_cast<int>(std::size(steps)));
}

TEST_P(SrchTest, ADoubleClickOnARowReturnsThatRowsCode) {
    addCodes({"A1", "B2", "C3"});
    const QString picked = search(block(company_), [&](TForm* d) {
        auto* grid = part<TDBGrid>(d, "DBGrid1");
        QWidget* area = grid->viewport();
        QPoint at;
        // The row is found by probing: clicks go down the grid 3 pixels apart until B2 is the
        // current code, so the test needs no row or title height.
        for (int y = 1; y < area->height(); y += 3) {
            QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(60, y));
            if (currentCode(d) == "B2") {
                at = QPoint(60, y);
                break;
            }
        }
        // A found point has x = 60 and is never null, so null means that no row matched. The
        // dialog must still be ended then, or the search would not return.
        if (at.isNull()) {
            ADD_FAILURE() << "no row of B2 found";
            clickButton(d, "b_done");
            return;
        }
        // Nothing else ends the dialog on this path, so the double click alone has to pick and
        // close.
        QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(picked, "B2");
}

TEST_P(SrchTest, CancelEscapeAndTheCloseCommandReturnNothingEvenAfterAnEarlierPick) {
    addCodes({"A1", "B2"});
    struct Way {
        const char* name;
        std::function<void(TForm*)> act;
    };
    const Way ways[] = {
        {"Cancel", [](TForm* d) { clickButton(d, "b_done"); }},
        {"Escape", [](TForm* d) { pressKey(d, Qt::Key_Escape); }},
        {"close command", [](TForm* d) { d->close(); }},
    };
    for (const Way& w : ways) {
        // This pick leaves A1 as the last result, so the cancelled search that follows would
        // reveal a code left over from it.
        EXPECT_EQ(search(block(company_), [](TForm* d) { clickButton(d, "b_select"); }), "A1") << w.name;
        EXPECT_EQ(search(block(company_), [&](TForm* d) {
                      // Moves the list to B2 first, so that a cancel that wrongly returned the
                      // current row would show up as well.
                      typeLocate(d, "B");
                      clickButton(d, "b_locate");
                      w.act(d);
                  }),
                  "")
            << w.name;
        // The shared result is checked as well as the returned text, since it outlives the call.
        EXPECT_EQ(srch_selected_code.qstr(), "") << w.name;
    }
}

TEST_P(SrchTest, TheSlideShowOpensAnEmptyListTouchesNoDatabaseAndReturnsNothing) {
    addCodes({"A1"});
    // The alias does not exist: any use of the database would show its error.
    const search_params p = block(QStringLiteral("SLIDE"), QStringLiteral("abced"));
    int rows = -1;
    bool active = true, connected = true, selectDefault = false;
    const QString picked = search(p, [&](TForm* d) {
        typeLocate(d, "A");
        clickButton(d, "b_locate");
        selectDefault = part<TButton>(d, "b_select")->Default();
        rows = part<TDBGrid>(d, "DBGrid1")->RowCount();
        active = part<TQuery>(d, "q_search")->Active();
        connected = part<TDatabase>(d, "DB_SRCH")->Connected();
        veytest::saveScreen(d, "srch_slide");
        // Return still ends the dialog although there is no row to pick, and the result is the
        // empty text.
        pressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(picked, "");
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(active);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(selectDefault);
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_P(SrchTest, AFailedCreationShowsItsMessageAndTheDialogOpensEmpty) {
    addCodes({"A1"});
    struct Case {
        const char* tag;
        search_params p;
        QString sqlLine;  // what stands in the query's company line
        bool connects;
    };
    // For a company S1234 the long code is S123QXYZ and is cut to S123Q. The last two cases give
    // no usable name, so the query keeps its own COMPANY line.
    const Case cases[] = {
        {"unknown alias", block(company_, QStringLiteral("NOSUCH")), company_, false},
        // Cut to the block's five characters; no such company.
        {"long code", block(company_.left(4) + QStringLiteral("QXYZ")), company_.left(4) + QStringLiteral("Q"), true},
        // Never a part of the query's text.
        {"not a name", block(QStringLiteral("A;--")), QStringLiteral("COMPANY"), false},
        {"blank", block(QString()), QStringLiteral("COMPANY"), false},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        QString line;
        bool connected = true;
        int rows = -1;
        const QString picked = search(c.p, [&](TForm* d) {
            line = part<TQuery>(d, "q_search")->SQL().value(2);
            connected = part<TDatabase>(d, "DB_SRCH")->Connected();
            rows = part<TDBGrid>(d, "DBGrid1")->RowCount();
            // Locate and select are also pressed on the closed query. Neither may add a box, as
            // exactly one is expected below.
            typeLocate(d, "A");
            clickButton(d, "b_locate");
            clickButton(d, "b_select");
        });
        EXPECT_EQ(picked, "") << c.tag;
        EXPECT_EQ(line, c.sqlLine) << c.tag;
        EXPECT_EQ(rows, 0) << c.tag;
        // Only the cases that must stay unconnected are checked. For the long code nothing is
        // claimed about the connection after the failure.
        if (!c.connects) {
            EXPECT_FALSE(connected) << c.tag;
        }
        // An assertion that stops the test, because the next line reads the first box.
        ASSERT_EQ(boxes_.size(), 1) << c.tag;
        EXPECT_FALSE(boxes_[0].text.isEmpty()) << c.tag;
    }
}

TEST_P(SrchTest, TheBlockIsCopiedAndItsLengthBytesAreNotTrustedBeyondTheirFields) {
    addCodes({"A1"});
    search_params p = block(company_);
    // Length bytes larger than the room of their fields, as a careless or
    // hostile caller might write them.
    unsigned char raw[sizeof(search_params)];
    // The block is edited as raw bytes because assigning to a field would store a fitting length.
    // Each field is a length byte followed by its characters, without padding: the company's
    // length is at 82, its five characters at 83 to 87, and the alias starts at 88.
    std::memcpy(raw, &p, sizeof raw);
    raw[0] = 255;                   // user name: room for 40
    raw[82] = 200;                  // company: room for 5
    std::memset(raw + 83, 'Z', 5);  // ZZZZZ
    raw[88] = 255;                  // alias: room for 20
    search_params hostile;
    std::memcpy(&hostile, raw, sizeof raw);

    QString line, alias;
    search(hostile, [&](TForm* d) {
        line = part<TQuery>(d, "q_search")->SQL().value(2);
        alias = part<TDatabase>(d, "DB_SRCH")->AliasName();
        clickButton(d, "b_done");
    });
    // The length byte claims 200 characters, yet only the five that belong to the field are taken.
    EXPECT_EQ(line, "ZZZZZ");
    // The alias comes out at its full room of 20, although only VEY was put there: the length 255
    // is cut to the field and not refused.
    EXPECT_EQ(alias.size(), 20);
    EXPECT_EQ(srch_user_name.size(), 40u);
    EXPECT_EQ(srch_company.qstr(), "ZZZZZ");
    // A null block is an empty one: no company, so only the message.
    boxes_.clear();
    // The action must be queued anew, since each one serves a single showing of the dialog.
    whenSearchShows([](TForm* d) { clickButton(d, "b_select"); });
    EXPECT_EQ(SrchSourceCode(nullptr, nullptr).qstr(), "");
    EXPECT_EQ(boxes_.size(), 1);
}

TEST_P(SrchTest, EachReturnToTheDialogPutsTheFocusBackIntoLocate) {
    addCodes({"A1", "B2"});
    bool backInLocate = false, locateDefault = false;
    search(block(company_), [&](TForm* d) {
        // Locate moves the focus to the grid and makes b_select the default, so both have to
        // change back for the checks to hold.
        typeLocate(d, "B");
        clickButton(d, "b_locate");
        // Another window on top of the dialog, then back.
        QWidget other;
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        QApplication::setActiveWindow(&other);
        // Lets the window events through, so that the dialog really loses its active state before
        // it gets it back.
        QCoreApplication::processEvents();
        other.hide();
        QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        backInLocate = QApplication::focusWidget() == part<TEdit>(d, "sle_Locate");
        locateDefault = part<TButton>(d, "b_locate")->Default() && !part<TButton>(d, "b_select")->Default();
        clickButton(d, "b_done");
    });
    EXPECT_TRUE(backInLocate);
    EXPECT_TRUE(locateDefault);
}

TEST_P(SrchTest, TheDialogHasNoOwnerIsCentredAndFreesItselfAfterTheCall) {
    addCodes({"A1"});
    // The caller's form has no say.
    auto* caller = NewForm<TForm>(nullptr);
    caller->SetBounds(0, 0, 100, 100);
    const search_params p = block(company_);
    // Turns null by itself when the dialog is destroyed, which is how the release is observed
    // below.
    QPointer<TForm> seen;
    // Starts as the caller, so the null expected below can only come from the dialog.
    TComponent* owner = caller;
    QPoint centre;
    QString caption;
    QSize client;
    whenSearchShows([&](TForm* d) {
        seen = d;
        owner = d->Owner();
        centre = d->geometry().center();
        caption = d->Caption();
        client = d->size();
        clickButton(d, "b_done");
    });
    SrchSourceCode(caller, &p);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(caption, "Search By Source Code");
    EXPECT_EQ(client, QSize(459, 353));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Allows four pixels in all, across and down together, for rounding when the dialog is
    // centred.
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4);
    // Freed by the platform's deferred release, once back in the loop.
    EXPECT_FALSE(seen.isNull());
    // Delivers just the pending deferred deletions, so the test needs no running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
    // The global pointer has to be cleared along with the dialog, or it would point to freed
    // memory.
    EXPECT_EQ(F_Srch_Source_Code, nullptr);
    // Created without an owner, so the test has to delete it.
    delete caller;
}

INSTANTIATE_TEST_SUITE_P(Engines, SrchTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
