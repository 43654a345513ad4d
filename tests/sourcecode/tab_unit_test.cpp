// The source code maintenance screen as glshell runs it: beside a main
// window, over a company of the embedded engine, with message boxes
// answered through the seam and the search going through a stand-in
// SEARCH.DLL.
#include "db/database.h"
#include "db/engine.h"
#include "db/table.h"
#include "forms/dialogs.h"
#include "forms/menus.h"
#include "info.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "tab_unit.h"
#include "testsupport.h"
#include "varproc.h"
#include "veynav.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vey;

namespace {

// Carries the exit code of a halt out to the test, which goes on running.
struct Halted {
    int code;
};

// A recorded message box. Here the default button is kept as well, because the deletion test
// checks which answer Enter would give.
struct Box {
    QString title, text;
    QStringList buttons;
    int defaultIndex;
};

// Runs the deletions that closing a window merely schedules. Until then a closed screen can still
// be read, and several tests rely on that.
void flushDeletes() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Character 127 sorts behind every printable ASCII character. AB followed by it therefore comes
// after ABC but before AC, which puts codes at the very edge of a range of codes beginning with
// AB.
const QString kDel = QString(QChar(127));
// The company's codes, in key order.
const QStringList kCodes{"AA", "AB", "ABC", "AB" + kDel, "AB" + kDel + "Z", "AC", "B1"};

// A main window and a company ACMECO of the embedded engine with the
// codes above; shared variables as a database login leaves them.
class Screen_ : public ::testing::Test {
protected:
    // The company and its rows come first, then the shared variables, the hooks and last the main
    // window. Tests may still change the variables, as long as they do so before they open the
    // screen.
    void SetUp() override {
        TAliasInfo alias;
        alias.name = "VEY";
        alias.driver = TDriverKind::Sqlite;
        alias.path = data.path();
        engine::WriteAlias(alias);
        engine::CreateCompany("VEY", "ACMECO");
        engine::SetUserPassword("VEY", "CLERK", "GOOD");
        addRows(kCodes);

        user_name = "CLERK";
        user_password = "GOOD";
        company = "ACMECO";
        // 32 characters, longer than the search block takes; the search test expects the first 20.
        // The company name, with six characters, is likewise cut to five there.
        alias_name = "ALIAS_OF_MORE_THAN_20_CHARACTERS";
        data_access = "Live";
        interface_style = "FREEFORM";
        dll_dir = (QStringLiteral(VEY_TESTDLLS) + "/srch/").toStdString();
        required_dlls[SEARCH_DLL].name = "SEARCH";
        required_dlls[SEARCH_DLL].usage_count = 0;
        qunsetenv("VEY_TEST_PICK");
        qunsetenv("VEY_TEST_SRCH_FAIL");

        dialogseam::SetHook([this](const QString& t, const QString& x, const QStringList& b, int d) {
            boxes.push_back({t, x, b, d});
            if (t == "SrchSourceCode") usageDuringCall = required_dlls[SEARCH_DLL].usage_count;
            // Any box takes the next answer, the search's own box included, so a test that queues
            // answers must count all the boxes on the way.
            if (!answers.isEmpty()) {
                const int i = static_cast<int>(b.indexOf(answers.takeFirst()));
                if (i >= 0) return i;
            }
            return d;
        });
        SetHaltHandler([](int code) { throw Halted{code}; });
        // Fills the shared variable itself; the fixture adds a guarded pointer so that TearDown
        // can tell whether the window still exists.
        Application->CreateForm(F_SDIMain);
        main = F_SDIMain;
        // The bar as a login leaves it.
        main->BtnBar->setVisible(true);
        main->BtnBar->setEnabled(true);
    }

    // The screen is deleted before the main window whose navigator it is bound to. The libraries
    // are released after both windows and the pending deletions are done.
    void TearDown() override {
        // A screen whose creation failed leaves the flag unset but exists all the same, hence the
        // test of the pointer as well.
        if (tab_unit_open || FGL_sourcecode) delete FGL_sourcecode;
        delete main.data();
        flushDeletes();
        F_SDIMain = nullptr;
        FGL_sourcecode = nullptr;
        sdimain_open = tab_unit_open = false;
        FreeRequiredDlls();
        dialogseam::SetHook(nullptr);
        SetHaltHandler(nullptr);
    }

    // Writes through a connection of its own and closes it again. Besides filling the company it
    // serves during a test as another user whose rows the screen does not see until it refreshes.
    void addRows(const QStringList& codes) {
        TDatabase db;
        db.SetDatabaseName("DB_FIXTURE");
        db.SetAliasName("VEY");
        db.Params() << "USER NAME=CLERK" << "PASSWORD=GOOD";
        TTable t;
        t.SetDatabaseName("DB_FIXTURE");
        t.SetTableName("ACMECO.GL_SOURCE_CODE");
        t.Open();
        for (const QString& c : codes) {
            t.Insert();
            t.FieldByName("SOURCE_CODE")->SetAsString(c);
            // The unprintable character 127 becomes a # in the texts, so "AB" with it added reads
            // "Description of AB#". The key keeps the real character.
            t.FieldByName("SOURCE_DESC")->SetAsString("Description of " + QString(c).replace(kDel, "#"));
            t.FieldByName("SOURCE_NOTE")->SetAsString("Note of " + QString(c).replace(kDel, "#"));
            t.Post();
        }
        t.Close();
        db.Close();
    }

    // The screen decides on its mode, view and connection while it is being created, so all shared
    // variables must be set before this call.
    TFGL_sourcecode* open() {
        Application->CreateForm(FGL_sourcecode);
        return FGL_sourcecode;
    }

    QString code() const { return FGL_sourcecode->Table1SOURCE_CODE->AsString(); }

    // Every code of the table as it stands (its range included), then back
    // to the first.
    QStringList codes() const {
        // Although declared const, this moves the screen's cursor: it walks the table and leaves
        // the first record current. A test that needs its position afterwards has to move there
        // again.
        TTable* t = FGL_sourcecode->Table1;
        QStringList out;
        for (t->First(); !t->Eof(); t->Next()) out << t->FieldByName("SOURCE_CODE")->AsString();
        t->First();
        return out;
    }

    // Does what a user does by entering the field, typing and leaving it. The handlers are called
    // directly, so no real focus is needed. The field passed must be one of the two locate fields,
    // as the cast is not checked.
    void locate(QWidget* field, const QString& text) {
        auto* f = static_cast<TOvcSimpleField*>(field);
        f->SetAsString(text);
        FGL_sourcecode->sle_locateEnter(f);
        FGL_sourcecode->sle_locateExit(f);
    }

    void rightClick() { FGL_sourcecode->source_codeMouseDown(FGL_sourcecode->source_code, mbRight, ssRight, 3, 3); }

    int boxesTitled(const QString& title) const {
        int n = 0;
        for (const Box& b : boxes) n += b.title == title;
        return n;
    }

    // True if all four buttons are in the expected state. barEnabled(false) therefore means that
    // all are off, which is more than barEnabled(true) failing.
    bool barEnabled(bool expected) const {
        return main->b_freeform->Enabled() == expected && main->b_grid->Enabled() == expected &&
               main->b_editlist->Enabled() == expected && main->b_printersetup->Enabled() == expected;
    }

    // The same for the screen's own menu items, the ones that are shut off during an insert.
    bool itemsEnabled(bool expected) const {
        TFGL_sourcecode* s = FGL_sourcecode;
        return s->m_delete->Enabled() == expected && s->m_search->Enabled() == expected &&
               s->m_editlist->Enabled() == expected && s->m_printersetup->Enabled() == expected;
    }

    veytest::WindowsDir win;
    QTemporaryDir data;
    QPointer<TF_SDIMain> main;
    std::vector<Box> boxes;
    QStringList answers;
    // The library's use count seen during the last search call; -1 means that no call has come.
    int usageDuringCall = -1;
};

using SourceCodeScreen = Screen_;

// Colours of the code field: yellow while it is locked, white while a new code may be typed.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

}  // namespace

// ---------------------------------------------------------------- creation

TEST_F(SourceCodeScreen, SlideShowOpensWithoutTouchingTheDatabase) {
    // Both values are changed before the screen is opened. The embedded company is still there,
    // but the slide show must not connect to it.
    company = "SLIDE";
    interface_style = "";
    TFGL_sourcecode* s = open();
    EXPECT_TRUE(tab_unit_open);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_FALSE(s->DB_GL_SOURCE_CODE->Connected());
    EXPECT_TRUE(s->DB_GL_SOURCE_CODE->Params().isEmpty());
    // The table keeps this owner name in the slide show; with a real company the name is rebuilt
    // from the company's.
    EXPECT_EQ(s->Table1->TableName(), "VEY.GL_SOURCE_CODE");
    EXPECT_EQ(s->Caption(), "Source Code");  // no data change has run
    EXPECT_FALSE(s->b_info->isHidden());
    EXPECT_FALSE(s->b_infogrid->isHidden());
    EXPECT_EQ(s->l_Locate->Caption(), "Locate:");
    EXPECT_EQ(s->l_loc_grid->Caption(), "Locate:");
    EXPECT_TRUE(s->b_freeform->isHidden());
    EXPECT_TRUE(s->b_grid->isHidden());
    EXPECT_TRUE(s->MainMenu1->AutoMerge());
    EXPECT_EQ(s->TabSet1->Tabs(), (QStringList{"Source", "Note"}));
    EXPECT_EQ(s->TabSet1->TabIndex(), 0);
    EXPECT_EQ(s->Notebook1->PageIndex(), 0);
    EXPECT_EQ(s->pos(), QPoint(2, 80));
    EXPECT_EQ(s->size(), QSize(637, 305));
    EXPECT_EQ(s->Menu(), s->MainMenu1);

    // Activation is called by hand, since it is what binds the main window's navigator to this
    // screen.
    s->FormActivate(s);
    EXPECT_EQ(main->VEYNav->DataSource(), s->DataSource1);
    EXPECT_TRUE(main->VEYNav->Enabled());
    // The navigator as a whole is enabled, but each of its buttons is off because the table behind
    // it is closed.
    for (int b = nbInsert; b <= nbLast; ++b)
        EXPECT_FALSE(main->VEYNav->NavButtons(static_cast<TNavigateBtn>(b))->Enabled()) << b;
    EXPECT_TRUE(barEnabled(true));
    EXPECT_TRUE(itemsEnabled(true));

    // Locate does nothing at all: the text stays.
    s->b_freeformClick(main);
    locate(s->sle_locate, "AB");
    EXPECT_EQ(s->sle_locate->AsString(), "AB");
    EXPECT_EQ(s->sle_locgrid->AsString(), "");
    EXPECT_FALSE(s->Table1->Active());

    // The search dialog still opens; its pick is not applied.
    qputenv("VEY_TEST_PICK", "AB");
    // The pick is a code that exists, so a table still closed afterwards shows that the pick was
    // dropped, not that it was missed.
    rightClick();
    EXPECT_EQ(boxesTitled("SrchSourceCode"), 1);
    EXPECT_EQ(boxesTitled("Error"), 0);
    EXPECT_FALSE(s->Table1->Active());
    veytest::saveScreen(s, "tab_unit_slide");
}

TEST_F(SourceCodeScreen, ViewComesFromTheInterfaceStyle) {
    struct Case {
        const char* style;
        bool freeform;
    };
    // The comparison is exact: lower case or a trailing blank is enough to miss FREEFORM, and
    // whatever misses it gives the grid view.
    const Case cases[] = {{"FREEFORM", true}, {"freeform", false}, {"", false}, {"GRID", false}, {"FREEFORM ", false}};
    for (const Case& c : cases) {
        interface_style = c.style;
        TFGL_sourcecode* s = open();
        EXPECT_EQ(!s->scrb_freeform->isHidden(), c.freeform) << c.style;
        EXPECT_EQ(s->scrb_grid->isHidden(), c.freeform) << c.style;
        EXPECT_EQ(s->Table1SOURCE_NOTE->Visible(), c.freeform) << c.style;
        // The note is a third column in the free-form view and is hidden in the grid view, which
        // leaves two.
        EXPECT_EQ(s->DBGrid1->ColumnCount(), c.freeform ? 3 : 2) << c.style;
        s->m_close_windowClick(s);
        // Without this the old screen would still be waiting for its deletion when the next style
        // opens another one. Its destruction also empties the shared variable.
        flushDeletes();
        EXPECT_EQ(FGL_sourcecode, nullptr);
    }
}

TEST_F(SourceCodeScreen, LiveModeOpensTheTableWithTheLoginValues) {
    TFGL_sourcecode* s = open();
    EXPECT_TRUE(tab_unit_open);
    EXPECT_TRUE(s->b_info->isHidden());
    EXPECT_FALSE(s->b_infogrid->isHidden());
    EXPECT_EQ(s->DB_GL_SOURCE_CODE->Params(), (QStringList{"USER NAME=CLERK", "PASSWORD=GOOD"}));
    // The alias is VEY although the shared alias_name holds another text; the latter shows up in
    // the search block, not in this connection.
    EXPECT_EQ(s->DB_GL_SOURCE_CODE->AliasName(), "VEY");
    EXPECT_EQ(s->Table1->TableName(), "ACMECO.GL_SOURCE_CODE");
    EXPECT_EQ(s->Table1->IndexName(), "ACMECO.GLPK_SOURCE_CODE");
    EXPECT_EQ(s->DataSource1->State(), dsBrowse);
    EXPECT_EQ(code(), "AA");
    EXPECT_EQ(s->Caption(), "Source_Code");
    // A stored code is the record's key. The field is locked while browsing and left out of the
    // tab order.
    EXPECT_TRUE(s->source_code->ReadOnly());
    EXPECT_FALSE(s->source_code->TabStop());
    EXPECT_EQ(s->source_code->Text(), "AA");
    EXPECT_EQ(s->l_Locate->Caption(), "Locate:");
    EXPECT_EQ(codes(), kCodes);
}

// In this mode the connection details are prepared but the table stays closed until a retrieve
// gives it a range.
TEST_F(SourceCodeScreen, ResultSetModeWaitsForTheFirstRetrieve) {
    data_access = "Result Set";
    TFGL_sourcecode* s = open();
    EXPECT_TRUE(tab_unit_open);
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_EQ(s->l_Locate->Caption(), "Retrieve:");
    EXPECT_EQ(s->l_loc_grid->Caption(), "Retrieve:");
    EXPECT_EQ(s->Table1->TableName(), "ACMECO.GL_SOURCE_CODE");
    // Record commands on the closed table fail with the table's error.
    EXPECT_THROW(s->m_firstClick(s), EDatabaseError);
}

TEST_F(SourceCodeScreen, FailedCreationShowsTheErrorAndTheWindow) {
    // No such company; a code that is no identifier never reaches SQL.
    for (const char* bad : {"NOPE", "AC;DROP", "A.B"}) {
        // NOPE is a well-formed name without a company behind it. The other two contain a
        // semicolon or a dot and must be stopped before they can become part of a statement.
        company = bad;
        boxes.clear();
        TFGL_sourcecode* s = open();
        // The flag stays down after a failed creation even though the window is on the screen, so
        // the flag tells of a usable screen, not of a visible one.
        EXPECT_FALSE(tab_unit_open) << bad;
        EXPECT_TRUE(s->isVisible()) << bad;
        EXPECT_FALSE(s->Table1->Active()) << bad;
        ASSERT_EQ(boxes.size(), 1u) << bad;
        EXPECT_FALSE(boxes[0].text.contains("GOOD")) << bad;  // no password in a message
        // Deleted here because the next round opens another screen into the same variable. The
        // destructor sets the variable to null.
        delete s;
        EXPECT_EQ(FGL_sourcecode, nullptr);
    }
    // The company's data is untouched.
    company = "ACMECO";
    // Reading all the codes back shows that neither bad name changed the data.
    open();
    EXPECT_EQ(codes(), kCodes);
}

// ---------------------------------------------------------------- states of the bar and the screen

TEST_F(SourceCodeScreen, InsertStateDrivesTheFieldTheCaptionAndTheBar) {
    TFGL_sourcecode* s = open();
    s->FormActivate(s);
    EXPECT_EQ(main->VEYNav->DataSource(), s->DataSource1);
    EXPECT_TRUE(main->VEYNav->Enabled());
    EXPECT_TRUE(barEnabled(true));

    // Insert from the grid view's Note page: the Source page comes up.
    s->b_gridClick(main);
    // Setting the index alone stands for the change of tab; the click handler is called after it
    // to turn the notebook's page.
    s->TabSet1->SetTabIndex(1);
    s->TabSet1Click(s->TabSet1);
    EXPECT_EQ(s->Notebook1->PageIndex(), 1);
    s->m_insertClick(s);
    EXPECT_EQ(s->TabSet1->TabIndex(), 0);
    EXPECT_EQ(s->Notebook1->PageIndex(), 0);
    // An insert puts the focus where typing starts: in the grid when the grid view is up, and in
    // the code field in the free-form view, as checked further down.
    EXPECT_EQ(s->focusWidget(), s->DBGrid1);
    EXPECT_EQ(s->DataSource1->State(), dsInsert);
    EXPECT_EQ(s->Caption(), "Source_Code - INSERT MODE");
    EXPECT_FALSE(s->source_code->ReadOnly());
    EXPECT_TRUE(s->source_code->TabStop());
    EXPECT_EQ(s->source_code->Color(), kWhite);
    EXPECT_TRUE(itemsEnabled(false));
    EXPECT_TRUE(barEnabled(false));
    EXPECT_TRUE(s->m_insert->Enabled());

    // Activation during the insert enables the bar all the same.
    s->FormActivate(s);
    EXPECT_TRUE(barEnabled(true));

    s->m_cancelClick(s);
    EXPECT_EQ(s->DataSource1->State(), dsBrowse);
    EXPECT_EQ(s->Caption(), "Source_Code");
    EXPECT_TRUE(s->source_code->ReadOnly());
    EXPECT_EQ(s->source_code->Color(), kYellow);
    EXPECT_TRUE(itemsEnabled(true));
    EXPECT_TRUE(barEnabled(true));

    // A new code typed and saved; free-form insert focuses the code field.
    s->b_freeformClick(main);
    s->m_insertClick(s);
    EXPECT_EQ(s->focusWidget(), s->source_code);
    s->Table1SOURCE_CODE->SetAsString("NEW");
    s->Table1SOURCE_DESC->SetAsString("New code");
    s->m_saveClick(s);
    EXPECT_EQ(s->source_code->Color(), kYellow);
    EXPECT_EQ(code(), "NEW");
    EXPECT_TRUE(barEnabled(true));

    // A code is required, and a stored code cannot come twice.
    s->m_insertClick(s);
    // A refused save leaves the table in insert state. That is why the code can be filled in and
    // saved again right after, this time to fail on the duplicate key with the engine's error.
    EXPECT_THROW(s->m_saveClick(s), EDatabaseError);
    s->Table1SOURCE_CODE->SetAsString("AA");
    EXPECT_THROW(s->m_saveClick(s), EDBEngineError);
    // Still inserting after the second refusal, so the record has to be cancelled before the next
    // insert.
    s->m_cancelClick(s);

    // Closing during an insert drops it without a question and turns the
    // bar off; the navigator stays bound until the screen goes.
    s->m_insertClick(s);
    s->Table1SOURCE_CODE->SetAsString("DROPPED");
    boxes.clear();
    // Watches the screen past its closing: it must survive until the deferred deletions run and be
    // null after them.
    QPointer<TFGL_sourcecode> gone(s);
    s->m_close_windowClick(s);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(tab_unit_open);
    // Reading the closed screen works here because its deletion is only scheduled; after
    // flushDeletes the pointer s must not be used.
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_FALSE(main->VEYNav->Enabled());
    EXPECT_TRUE(barEnabled(false));
    EXPECT_EQ(main->VEYNav->DataSource(), s->DataSource1);
    flushDeletes();
    EXPECT_FALSE(gone);
    EXPECT_EQ(main->VEYNav->DataSource(), nullptr);

    // Opens a new screen to read what was really stored: the code that was saved and not the one
    // left behind in the unfinished insert.
    open();
    EXPECT_FALSE(codes().contains("DROPPED"));
    EXPECT_TRUE(codes().contains("NEW"));
}

TEST_F(SourceCodeScreen, RecordCommandsOfTheFileMenu) {
    TFGL_sourcecode* s = open();
    s->m_lastClick(s);
    EXPECT_EQ(code(), "B1");
    s->m_previousClick(s);
    EXPECT_EQ(code(), "AC");
    s->m_firstClick(s);
    // From AA one step leads to AB. After the row below has been added and the table refreshed,
    // the same two commands must end on AAB, which sorts between them.
    s->m_nextClick(s);
    EXPECT_EQ(code(), "AB");
    // Written through the fixture's own connection, so the open screen learns of it by its
    // refresh.
    addRows({"AAB"});
    s->m_refreshClick(s);
    s->m_firstClick(s);
    s->m_nextClick(s);
    EXPECT_EQ(code(), "AAB");
    s->m_editlistClick(s);  // nothing

    boxes.clear();
    s->m_printersetupClick(s);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Printer Setup");

    // The inner catch checks the exit code and throws again, so that the outer check still sees
    // the halt.
    EXPECT_THROW(
        {
            try {
                s->m_exitClick(s);
            } catch (const Halted& h) {
                EXPECT_EQ(h.code, 0);
                throw;
            }
        },
        Halted);
    // The program ends without closing the screen first, so code that must run at exit cannot rely
    // on the screen's close handler.
    EXPECT_TRUE(tab_unit_open);  // no close handling ran
}

// ---------------------------------------------------------------- deletion

TEST_F(SourceCodeScreen, EveryDeletionAsksWithNoAsTheDefault) {
    TFGL_sourcecode* s = open();
    s->FormActivate(s);
    s->m_nextClick(s);
    ASSERT_EQ(code(), "AB");

    // From the File menu: only the screen's question. Enter takes No.
    EXPECT_THROW(s->m_deleteClick(s), EAbort);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "CONFIRM DELETE");
    EXPECT_EQ(boxes[0].text, "Are you sure you want\r\nto delete this record?");
    EXPECT_EQ(boxes[0].buttons, (QStringList{"Yes", "No"}));
    // Looks the default up by its label, so the check does not depend on the order of the buttons.
    EXPECT_EQ(boxes[0].buttons.value(boxes[0].defaultIndex), "No");
    EXPECT_EQ(code(), "AB");

    // From the navigator: its own question first, then the screen's.
    boxes.clear();
    // Two boxes follow each other on this road, so two answers are queued: OK for the navigator's
    // question and No for the screen's. The deletion goes through only if both agree.
    answers = QStringList{"OK", "No"};
    EXPECT_THROW(main->VEYNav->ExecuteCommand(nbDelete), EAbort);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "CONFIRM DELETE");
    EXPECT_EQ(code(), "AB");

    boxes.clear();
    answers = QStringList{"OK", "Yes"};
    main->VEYNav->ExecuteCommand(nbDelete);
    EXPECT_EQ(boxes.size(), 2u);
    // Reading the codes also moves the cursor back to the first record, so the next deletion takes
    // AA.
    EXPECT_FALSE(codes().contains("AB"));

    boxes.clear();
    answers = QStringList{"Yes"};
    s->m_deleteClick(s);
    // AB went through the navigator and AA through the menu, each exactly once; the other five
    // codes remain.
    EXPECT_EQ(codes(), (QStringList{"ABC", "AB" + kDel, "AB" + kDel + "Z", "AC", "B1"}));
}

// ---------------------------------------------------------------- locate

TEST_F(SourceCodeScreen, LiveLocateMovesToTheNearestCodeAndEmptiesBothFields) {
    TFGL_sourcecode* s = open();
    // What is typed into the locate field and the code that must be current after leaving it.
    struct Case {
        QString text;
        QString expected;  // the record afterwards
    };
    // A text that is not stored goes to the next code in key order. AAA lies between AA and AB and
    // gives AB; ABD lies behind ABC and gives AB with character 127. " A" sorts before all codes,
    // since a blank comes before the letters, and so gives AA.
    const Case cases[] = {
        {"AB", "AB"}, {"AAA", "AB"}, {"ABD", "AB" + kDel}, {"B", "B1"},
        {"", "B1"}, {" ", "B1"},  // no move
        {" A", "AA"},             // a blank followed by more counts
    };
    for (const Case& c : cases) {
        locate(s->sle_locate, c.text);
        EXPECT_EQ(code(), c.expected) << c.text.toStdString();
        EXPECT_EQ(s->sle_locate->AsString(), "");
        EXPECT_EQ(s->sle_locgrid->AsString(), "");
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_EQ(codes(), kCodes);  // the table keeps every code
        // codes() has left the first record current, so the cursor is put back. The two blank
        // cases thus start on B1, where an unwanted move to the start of the table would show.
        locate(s->sle_locate, c.expected);
    }

    // The grid view's field is read in the grid view.
    s->b_gridClick(main);
    // The same record search through the other field, which is the one that counts while the grid
    // is up.
    locate(s->sle_locgrid, "AC");
    EXPECT_EQ(code(), "AC");

    // Typing is upper case.
    s->sle_locgrid->SetAsString("ab");
    EXPECT_EQ(s->sle_locgrid->AsString(), "AB");
}

// A key search would end the insert, so while a record is being inserted the locate fields are
// emptied and nothing is searched.
TEST_F(SourceCodeScreen, LiveLocateWhileInsertingKeepsTheNewRecord) {
    TFGL_sourcecode* s = open();
    s->m_insertClick(s);
    s->sle_locate->SetAsString("AC");
    s->sle_locateEnter(s->sle_locate);  // empties the field, focus to the code field
    EXPECT_EQ(s->sle_locate->AsString(), "");
    EXPECT_EQ(s->focusWidget(), s->source_code);
    // Text is put into the other field too, to show that leaving one field empties both and still
    // keeps the insert.
    s->sle_locgrid->SetAsString("AC");
    s->sle_locateExit(s->sle_locate);
    EXPECT_EQ(s->DataSource1->State(), dsInsert);
    EXPECT_EQ(s->sle_locate->AsString(), "");
    EXPECT_EQ(s->sle_locgrid->AsString(), "");

    s->b_gridClick(main);
    // The same in the grid view, where the focus goes back to the grid and not to the code field.
    s->sle_locgrid->SetAsString("AC");
    s->sle_locateEnter(s->sle_locgrid);
    EXPECT_EQ(s->sle_locgrid->AsString(), "");
    EXPECT_EQ(s->focusWidget(), s->DBGrid1);
}

TEST_F(SourceCodeScreen, ResultSetRetrieveHoldsTheCodesThatBeginWithTheText) {
    data_access = "Result Set";
    TFGL_sourcecode* s = open();
    // The text to retrieve and the complete list of codes that must then be in the table.
    struct Case {
        QString text;
        QStringList held;
    };
    // AB holds the codes up to AB with character 127 and no further: AB with 127 and a Z sorts
    // behind that end and is left out. An empty text lifts the limits and gives all codes, while Z
    // matches nothing and leaves an open but empty table.
    const Case cases[] = {
        {"AB", {"AB", "ABC", "AB" + kDel}},
        {"B", {"B1"}},
        {"ABC", {"ABC"}},
        {"", kCodes},
        {"Z", {}},
    };
    for (const Case& c : cases) {
        locate(s->sle_locate, c.text);
        EXPECT_TRUE(s->Table1->Active()) << c.text.toStdString();
        EXPECT_EQ(codes(), c.held) << c.text.toStdString();
        // In contrast to live mode the text stays, in both fields, and tells which range is being
        // held.
        EXPECT_EQ(s->sle_locate->AsString(), c.text);
        EXPECT_EQ(s->sle_locgrid->AsString(), c.text);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }

    // From the grid view the text shows in the free-form field too.
    s->b_gridClick(main);
    // Typed in the grid view's field, while the hidden free-form field must take over the text.
    locate(s->sle_locgrid, "AC");
    EXPECT_EQ(s->sle_locate->AsString(), "AC");
    EXPECT_EQ(codes(), QStringList{"AC"});

    // The range holds for the record commands; a new record outside it is
    // dropped by the next retrieve.
    s->m_insertClick(s);
    // Entered but not saved. The retrieve of A could not show ZZZ in any case, so the later
    // retrieve of Z is the one that proves it was not stored.
    s->Table1SOURCE_CODE->SetAsString("ZZZ");
    locate(s->sle_locgrid, "A");
    EXPECT_EQ(s->DataSource1->State(), dsBrowse);
    EXPECT_FALSE(codes().contains("ZZZ"));
    locate(s->sle_locgrid, "Z");
    EXPECT_EQ(codes(), QStringList{});
}

// ---------------------------------------------------------------- search

TEST_F(SourceCodeScreen, SearchLoadsTheLibraryForOneCallAndMovesToThePick) {
    TFGL_sourcecode* s = open();
    // Texts unlike any pick, put there to show that the search leaves both locate fields as they
    // are.
    s->sle_locate->SetAsString("KEEP");
    s->sle_locgrid->SetAsString("ME");

    qputenv("VEY_TEST_PICK", "ABD");
    rightClick();
    ASSERT_EQ(boxesTitled("SrchSourceCode"), 1);
    // The block: login values cut to their lengths, the screen as caller.
    EXPECT_EQ(boxes.back().text, "CLERK|4|ACMEC|ALIAS_OF_MORE_THAN_2|FGL_sourcecode");
    // The count was 1 inside the call and is back at 0 after it, so the library is claimed for a
    // single search and given up again.
    EXPECT_EQ(usageDuringCall, 1);
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    EXPECT_GE(required_dlls[SEARCH_DLL].module_handle, 32);
    EXPECT_EQ(code(), "AB" + kDel);  // the nearest
    EXPECT_EQ(s->sle_locate->AsString(), "KEEP");
    EXPECT_EQ(s->sle_locgrid->AsString(), "ME");
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // An empty pick or a single blank changes nothing; File > Search is the
    // same road.
    for (const char* pick : {"", " "}) {
        // The box still appears for these picks; what must not happen is a move away from the
        // current record.
        qputenv("VEY_TEST_PICK", pick);
        s->m_searchClick(s);
        EXPECT_EQ(code(), "AB" + kDel) << '"' << pick << '"';
        EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    }
    // One box from the first search and two from the loop. The checks after this one expect the
    // count to stay at three.
    EXPECT_EQ(boxesTitled("SrchSourceCode"), 3);
    EXPECT_EQ(boxesTitled("Error"), 0);

    // Only the right button, and never while inserting.
    s->source_codeMouseDown(s->source_code, mbLeft, ssLeft, 1, 1);
    s->source_codeMouseDown(s->source_code, mbMiddle, ssMiddle, 1, 1);
    // Puts the table into insert state, in which both the right button and the menu command must
    // refuse to search.
    s->m_insertClick(s);
    rightClick();
    s->m_searchClick(s);
    EXPECT_EQ(boxesTitled("SrchSourceCode"), 3);
    s->m_cancelClick(s);

    // A changed record being edited is saved by the key search.
    s->Table1->Edit();
    // The change is not saved by hand; moving to the picked record has to store it.
    s->Table1SOURCE_DESC->SetAsString("Changed");
    qputenv("VEY_TEST_PICK", "AA");
    rightClick();
    EXPECT_EQ(code(), "AA");
    EXPECT_EQ(codes(), kCodes);
    // codes() ended on AA, and three steps from there lead over AB and ABC to AB with character
    // 127, the record that was being edited.
    s->Table1->MoveBy(3);
    EXPECT_EQ(s->Table1SOURCE_DESC->AsString(), "Changed");
}

TEST_F(SourceCodeScreen, SearchInResultSetModeReopensOnThePicksRange) {
    data_access = "Result Set";
    TFGL_sourcecode* s = open();
    qputenv("VEY_TEST_PICK", "AB");
    // The table is still closed here, so the pick has to open it as well as set its range.
    rightClick();
    // The same codes as a retrieve of AB gives: in this mode the pick sets a range and does not
    // merely move to the nearest record.
    EXPECT_EQ(codes(), (QStringList{"AB", "ABC", "AB" + kDel}));
    EXPECT_EQ(s->sle_locate->AsString(), "");
    // A blank pick must keep the range just set; dropping it would bring back the whole table.
    qputenv("VEY_TEST_PICK", " ");
    rightClick();
    EXPECT_EQ(codes(), (QStringList{"AB", "ABC", "AB" + kDel}));
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
}

TEST_F(SourceCodeScreen, SearchFailuresShowOneMessage) {
    open();

    // No library: the loader's message only.
    dll_dir = (QStringLiteral(VEY_TESTDLLS) + "/none/").toStdString();
    // Loading fails before any entry can be called, so no box of the library and no second message
    // may follow.
    rightClick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Cannot load")) << boxes[0].text.toStdString();
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // A library without the entry: the load stays recorded until the end.
    boxes.clear();
    // This library loads but has no search entry, so the failure comes after the load has been
    // counted.
    dll_dir = (QStringLiteral(VEY_TESTDLLS) + "/srch_noentry/").toStdString();
    rightClick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "Wrong Version of \"Search.DLL\"!");
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 1);
    // Releases the recorded load, so the next case starts from a count of zero and not with the
    // library that lacks the entry.
    FreeRequiredDlls();
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);

    // A failing call: the same message, the table as it was.
    boxes.clear();
    dll_dir = (QStringLiteral(VEY_TESTDLLS) + "/srch/").toStdString();
    qputenv("VEY_TEST_SRCH_FAIL", "1");
    qputenv("VEY_TEST_PICK", "AC");
    rightClick();
    qunsetenv("VEY_TEST_SRCH_FAIL");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Wrong Version of \"Search.DLL\"!");
    // The pick was set to AC, so a code still at AA shows that nothing from the failed call was
    // applied.
    EXPECT_EQ(code(), "AA");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// ---------------------------------------------------------------- menu merging, views, pictures

TEST_F(SourceCodeScreen, FileMenuMergesWhileTheScreenIsActive) {
    // Real activation is wanted here, so the main window is shown and the event loop runs before
    // the screen opens beside it.
    main->Show();
    QApplication::processEvents();
    TFGL_sourcecode* s = open();
    s->Show();
    s->activateWindow();
    QApplication::processEvents();
    // Without a window manager some platforms never make a window active; the merge hangs on
    // activation, so the test is skipped there and not failed.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no activation";

    QList<TMenuItem*> bar = main->MainMenu->BarItems();
    EXPECT_TRUE(bar.contains(s->search));
    // The screen's own File menu, the item named search, takes the place of the main window's,
    // while the other menus stay.
    EXPECT_FALSE(bar.contains(main->m_File));
    EXPECT_TRUE(bar.contains(main->m_Maintenance));
    EXPECT_TRUE(bar.contains(main->m_Help));
    EXPECT_EQ(main->VEYNav->DataSource(), s->DataSource1);  // activation bound it
    EXPECT_EQ(s->search->Items(0), s->m_insert);
    EXPECT_EQ(s->search->Count(), 17);

    // The main window's view buttons reach the screen that was active.
    main->activateWindow();
    QApplication::processEvents();
    // Going back to the main window does not undo the merge, because the screen remains the window
    // its commands are meant for.
    EXPECT_TRUE(main->MainMenu->BarItems().contains(s->search));
    main->b_gridClick(main);
    EXPECT_TRUE(s->scrb_freeform->isHidden());
    main->b_freeformClick(main);
    EXPECT_FALSE(s->scrb_freeform->isHidden());

    // Closes the screen, the window that was active before the main window, and with it the merge
    // has to end.
    main->b_CloseActiveFormClick(main);
    EXPECT_FALSE(tab_unit_open);
    // Asked for again, since the list held so far is a copy made while the menus were merged.
    bar = main->MainMenu->BarItems();
    EXPECT_TRUE(bar.contains(main->m_File));
    flushDeletes();
}

TEST_F(SourceCodeScreen, PicturesOfTheViews) {
    TFGL_sourcecode* s = open();
    s->Show();
    // Moves off the first record to AB, so the checks below can tell that page and view changes
    // keep the current record.
    s->m_nextClick(s);
    veytest::saveScreen(s, "tab_unit_freeform");
    s->b_gridClick(s);
    veytest::saveScreen(s, "tab_unit_grid");
    EXPECT_EQ(s->DBGrid1->ColumnCount(), 2);
    s->TabSet1->SetTabIndex(1);
    s->TabSet1Click(s->TabSet1);
    EXPECT_EQ(s->Notebook1->PageIndex(), 1);
    EXPECT_EQ(s->source_note->Text(), "Note of AB");
    // The Note page repeats the code in a field of its own, locked, so the reader can see which
    // record the note belongs to.
    EXPECT_EQ(s->ro_source_code->Text(), "AB");
    EXPECT_TRUE(s->ro_source_code->ReadOnly());
    veytest::saveScreen(s, "tab_unit_note");
    // The switch leaves the page and the record alone.
    s->b_freeformClick(s);
    EXPECT_EQ(s->Notebook1->PageIndex(), 1);
    EXPECT_EQ(code(), "AB");
}

TEST_F(SourceCodeScreen, InformationButtonsShowTheirTexts) {
    company = "SLIDE";
    TFGL_sourcecode* s = open();
    // The information window is modal; the seam is not asked, so close it
    // from the loop as soon as it shows.
    QTimer::singleShot(0, [] {
        if (F_info) F_info->Close();
    });
    s->b_infoClick(s);
    // The window has been freed and its variable emptied by the time the handler returns.
    EXPECT_EQ(F_info, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(s->memo_source_code->Lines().isEmpty());
    EXPECT_FALSE(s->m_infogrid->Lines().isEmpty());
}
