// The setup screen over a company of the embedded engine: what it loads,
// what it writes and when, the messages of engine failures, the slide show
// that touches no database, and the main window's bar while it is active.
//
// The screen is always opened through the main window's menu handler, so
// each test sees the whole modal run: creation, show, the user's actions
// (run from inside the modal loop), the close and the free.
#include "db/engine.h"
#include "forms/dialogs.h"
#include "info.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "setup.h"
#include "testsupport.h"
#include "varproc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vey;

namespace {

// Thrown by the halt handler, so that a Halt in the code under test unwinds instead of ending the
// test process.
struct Halted {
    int code;
};

struct Box {
    QString title, text;
    QStringList buttons;
};

// Direct access to a company file, beside the layer: what the tests store
// and read here does not go through the code under test.
class CompanyFile {
public:
    // Qt keeps connections in a global list by name. A new name for each object lets two company
    // files be open together without one replacing the other.
    explicit CompanyFile(const QString& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~CompanyFile() {
        // Only the name is kept as a member, because a connection must not be removed while a
        // QSqlDatabase object or query still uses it. The handle taken here is gone by the next
        // line.
        QSqlDatabase::database(name_).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // A copy would close and remove the same connection a second time.
    CompanyFile(const CompanyFile&) = delete;
    CompanyFile& operator=(const CompanyFile&) = delete;

    // The values are bound to the question marks in order. A failed ASSERT leaves only this
    // function; the calling test is marked as failed but goes on.
    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(name_));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        for (const QVariant& v : values) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    // Every row of the control table, in key order, all columns.
    QList<QVariantList> rows() {
        QList<QVariantList> out;
        QSqlQuery q(QSqlDatabase::database(name_));
        // Tests address these columns by position, so the order matters: 1 is CONTROL_NO and 5 is
        // REAL_NUM. The fixed row order lets two snapshots be compared line by line.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT MODULE, CONTROL_NO, FIELD_DESC, ALPHANUM, NUM, REAL_NUM, DATE1, DATE2 "
                                          "FROM VEY_CONTROL ORDER BY MODULE, CONTROL_NO")))
            << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
            out << row;
        }
        return out;
    }
    QVariant value(int controlNo, const char* column) {
        QSqlQuery q(QSqlDatabase::database(name_));
        // A column name cannot be bound as a value, so it goes into the text; the number is bound.
        // Without a matching row the test fails and the result is an invalid QVariant.
        q.prepare(QStringLiteral("SELECT %1 FROM VEY_CONTROL WHERE MODULE = 'GL' AND CONTROL_NO = ?").arg(column));
        q.addBindValue(controlNo);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0);
    }

private:
    QString name_;
};

void sendKey(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers at once, so the widget has handled the key when this function returns.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Picks an entry of a list with the arrow keys, as the user does.
void pick(TComboBox* box, int index) {
    // An empty choice is -1, so picking entry 1 starts with Down. The limit of four keys makes a
    // list that does not react fail the check below instead of looping forever.
    for (int guard = 0; guard < 4 && box->ItemIndex() != index; ++guard)
        sendKey(box, box->ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(box->ItemIndex(), index) << box->objectName().toStdString();
}

// Types a number over the whole text of the field.
void typeNumber(TOvcNumericField* field, const QString& digits) {
    field->setFocus();
    field->selectAll();
    // The key codes of the digits follow one another, so '7' gives Key_0 + 7. Other characters
    // would give a wrong key. The first digit replaces the selected text and the rest are added to
    // it.
    for (QChar c : digits) sendKey(field, Qt::Key_0 + (c.unicode() - '0'), QString(c));
}

// A fresh run of the shell with a company ACME (user CLERK, password GOOD)
// of the embedded engine, the control table holding known values in every
// column, message boxes recorded and the end of the program caught.
class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        win = std::make_unique<veytest::WindowsDir>();
        TAliasInfo alias;
        alias.name = "VEYTEST";
        alias.driver = TDriverKind::Sqlite;
        alias.path = data.path();
        engine::WriteAlias(alias);
        engine::CreateCompany("VEYTEST", "ACME");
        engine::SetUserPassword("VEYTEST", "CLERK", "GOOD");
        // Opened only after CreateCompany has made the file; SQLite would otherwise create an
        // empty one under that name.
        acme = std::make_unique<CompanyFile>(data.filePath("ACME.DB"));
        // Fills columns the screen does not show, so a save that touched them would be noticed.
        // Row 1, for example, gets NUM 10, DATE1 2024-01-31 and DATE2 2025-02-01 12:30.
        acme->exec("UPDATE VEY_CONTROL SET NUM = CONTROL_NO * 10, DATE1 = '2024-01-3' || CONTROL_NO || ' 00:00:00', "
                   "DATE2 = '2025-02-0' || CONTROL_NO || ' 12:30:00'");
        // Rows 1 to 3 keep their setting in ALPHANUM and row 4 in REAL_NUM. The other of the two
        // columns gets a value as well, 5001 to 5003 here and a text below, so that a write to the
        // wrong one shows.
        acme->exec("UPDATE VEY_CONTROL SET REAL_NUM = 5000 + CONTROL_NO WHERE CONTROL_NO < 4");
        acme->exec("UPDATE VEY_CONTROL SET ALPHANUM = 'unused' WHERE CONTROL_NO = 4");
        acme->exec("UPDATE VEY_CONTROL SET REAL_NUM = 1001 WHERE CONTROL_NO = 4");

        // The login, company and alias are program-wide variables that the screen reads when it is
        // created, so a test that changes them must do so before it opens the window.
        user_name = "CLERK";
        user_password = "GOOD";
        company = "ACME";
        alias_name = "VEYTEST";
        data_access = "";
        // The change flags outlive a window and would otherwise carry over from one test to the
        // next.
        setup_changed = {};
        dialogseam::SetHook([this](const QString& t, const QString& x, const QStringList& b, int d) {
            boxes.push_back({t, x, b});
            // Answers each box with its default button, so no box can block the modal run.
            return d;
        });
        SetHaltHandler([](int code) { throw Halted{code}; });
        main = NewForm<TF_SDIMain>(Application);
        F_SDIMain = main;
    }
    void TearDown() override {
        // The main window goes first, while the dialog hook and the halt handler are still in
        // place for anything its destruction may call.
        delete main.data();
        F_SDIMain = nullptr;
        sdimain_open = false;
        dialogseam::SetHook(nullptr);
        SetHaltHandler(nullptr);
        acme.reset();
        win.reset();
    }

    // Opens the screen through the main menu; during() runs inside its
    // modal run. Returns once the opener has freed the window.
    void runSetup(const std::function<void(TF_Setup*)>& during) {
        bool ran = false;
        QPointer<TF_Setup> window;
        // The opener blocks until the window closes, so the user's actions are queued first and
        // run inside its modal loop. Capturing the locals by reference relies on that: they are
        // still alive while the loop runs.
        QTimer::singleShot(0, [&] {
            ran = true;
            window = F_Setup;
            if (!window) {
                ADD_FAILURE() << "no setup window during the modal run";
                return;
            }
            EXPECT_TRUE(setup_open);
            during(window);
            // A test that stopped early must not leave the modal run open.
            if (window && window->Modal() && window->ModalResult() == mrNone) window->Close();
        });
        main->SetupUnit1Click(main);
        // Without this check a run that never reached the modal loop would skip the checks in
        // during() and still pass.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(window) << "the opener frees the window";
        EXPECT_EQ(F_Setup, nullptr);
        EXPECT_FALSE(setup_open);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }

    struct Shown {
        QString access, outOfBal, yearEnd;
        // A double, because a journal number of twelve digits does not fit into a 32-bit integer.
        double journal;
    };
    static Shown shown(TF_Setup* f) {
        return {f->cbx_data_access->Text(), f->cbx_out_of_bal->Text(), f->cbx_year_end->Text(),
                f->sle_journal_no->AsFloat()};
    }

    // Declared first and so destroyed last, after the company's connection has been closed and the
    // file can be removed.
    QTemporaryDir data;
    std::unique_ptr<veytest::WindowsDir> win;
    std::unique_ptr<CompanyFile> acme;
    QPointer<TF_SDIMain> main;
    std::vector<Box> boxes;
};

}  // namespace

TEST_F(Setup, CreationPreparesTheConnectionAndStatementsWithoutTouchingTheDatabase) {
    // The form is created but not shown. The load belongs to the showing, which is why the
    // connection is prepared here but not yet open.
    TF_Setup* f = NewForm<TF_Setup>(Application);
    EXPECT_TRUE(setup_open);
    EXPECT_EQ(f->geometry(), QRect(2, 80, 637, 355));
    EXPECT_EQ(f->Caption(), "Setup");
    EXPECT_EQ(f->DB_SETUP->AliasName(), "VEYTEST");
    EXPECT_EQ(f->DB_SETUP->Params(), (QStringList{"USER NAME=CLERK", "PASSWORD=GOOD"}));
    EXPECT_FALSE(f->DB_SETUP->LoginPrompt());
    EXPECT_FALSE(f->DB_SETUP->Connected());
    // The company code becomes the schema name in front of the table and stands on a line of its
    // own. The save statement has the same arrangement, with that line's index in SaveSchemaLine.
    EXPECT_EQ(f->q_load->Text(),
              "SELECT FIELD_DESC,\r\n  ALPHANUM, \r\n  NUM, \r\n  REAL_NUM,\r\n  DATE1, \r\n  DATE2 \r\nFROM \r\nACME\r\n"
              ".VEY_CONTROL\r\nWHERE MODULE = 'GL' and \r\nCONTROL_NO BETWEEN 1 AND 4\r\nORDER BY CONTROL_NO");
    EXPECT_EQ(f->q_save->SQL().at(TF_Setup::SaveSchemaLine), "ACME");
    for (TComboBox* box : {f->cbx_data_access, f->cbx_out_of_bal, f->cbx_year_end})
        EXPECT_EQ(box->ItemIndex(), -1) << box->objectName().toStdString();
    EXPECT_EQ(f->cbx_data_access->Items(), (QStringList{"Live", "Result Set"}));
    EXPECT_EQ(f->cbx_year_end->Items(), (QStringList{"No", "Yes"}));
    EXPECT_EQ(f->sle_journal_no->IntegerDigits(), 12);
    EXPECT_EQ(f->sle_journal_no->Decimals(), 0);
    // The form is not on screen, so isVisible() would be false for each of its controls;
    // isVisibleTo() leaves the form's own state out.
    EXPECT_FALSE(f->memo_setup->isVisibleTo(f));
    EXPECT_EQ(f->memo_setup->Lines().size(), 14);
    EXPECT_TRUE(f->b_ok->Default());
    EXPECT_TRUE(f->b_close->Cancel());

    // Tab goes through the settings, then the buttons.
    QStringList order;
    QWidget* w = f->cbx_data_access;
    do {
        // The chain also runs through the form itself and through the inner parts of compound
        // controls. Taking only visible direct children that accept Tab leaves the stops a user
        // sees, and the limit of 20 ends a chain that does not come back to its start.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(f) && w->window() == f && w->parentWidget() == f)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f->cbx_data_access && order.size() < 20);
    // b_info is still among the stops because the form has not been shown; for an ordinary company
    // it is hidden once the window opens.
    EXPECT_EQ(order, (QStringList{"cbx_data_access", "cbx_out_of_bal", "cbx_year_end", "sle_journal_no", "b_ok",
                                  "b_close", "b_info"}));
    delete f;
    EXPECT_FALSE(setup_open);
}

TEST_F(Setup, ShowLoadsTheFourSettingsWithoutSettingFlags) {
    runSetup([&](TF_Setup* f) {
        const Shown s = shown(f);
        EXPECT_EQ(s.access, "Live");
        EXPECT_EQ(s.outOfBal, "No");
        EXPECT_EQ(s.yearEnd, "No");
        EXPECT_EQ(s.journal, 1001);
        EXPECT_EQ(f->sle_journal_no->Text().trimmed(), "1001");
        EXPECT_FALSE(f->b_info->isVisibleTo(f));  // only the slide show offers it
        EXPECT_TRUE(f->DB_SETUP->Connected());
        // The query is closed after the load although the connection stays open for a later save.
        EXPECT_FALSE(f->q_load->Active());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        veytest::saveScreen(f, "setup");
        f->b_close->click();
    });
    EXPECT_TRUE(boxes.empty());
    // Filling the controls from the database must not count as a change by the user, or an OK
    // would write the loaded values back.
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{}));
    EXPECT_EQ(data_access, "");  // the load leaves the mode alone
}

TEST_F(Setup, LoadReadsTheRowsInResultOrderWithExactComparisons) {
    struct Case {
        const char* name;
        QStringList prepare;  // statements run on the company before the opening
        Shown expected;
    };
    // Only the exact text "Live" gives Live and only the exact "No" gives No; anything else, NULL
    // included, gives the other entry. The rows are taken by position. With row 3 gone, the year
    // end reads row 4 and finds "No". No row follows, so the journal number reads row 4 again and
    // gets 77.
    const QList<Case> cases = {
        {"lower case live, blank after No, NULL journal",
         {"UPDATE VEY_CONTROL SET ALPHANUM = 'live' WHERE CONTROL_NO = 1",
          "UPDATE VEY_CONTROL SET ALPHANUM = 'No ' WHERE CONTROL_NO = 2",
          "UPDATE VEY_CONTROL SET ALPHANUM = 'no' WHERE CONTROL_NO = 3",
          "UPDATE VEY_CONTROL SET REAL_NUM = NULL WHERE CONTROL_NO = 4"},
         {"Result Set", "Yes", "Yes", 0}},
        {"Live followed by a blank, NULL texts",
         {"UPDATE VEY_CONTROL SET ALPHANUM = 'Live ' WHERE CONTROL_NO = 1",
          "UPDATE VEY_CONTROL SET ALPHANUM = NULL WHERE CONTROL_NO IN (2, 3)"},
         {"Result Set", "Yes", "Yes", 1001}},
        {"NULL mode, Yes and No as stored",
         {"UPDATE VEY_CONTROL SET ALPHANUM = NULL WHERE CONTROL_NO = 1",
          "UPDATE VEY_CONTROL SET ALPHANUM = 'Yes' WHERE CONTROL_NO = 2",
          "UPDATE VEY_CONTROL SET REAL_NUM = 987654321012 WHERE CONTROL_NO = 4"},
         {"Result Set", "Yes", "No", 987654321012.0}},
        {"row 3 missing: the later items read the next rows",
         {"DELETE FROM VEY_CONTROL WHERE CONTROL_NO = 3",
          "UPDATE VEY_CONTROL SET ALPHANUM = 'No', REAL_NUM = 77 WHERE CONTROL_NO = 4"},
         {"Live", "No", "No", 77}},
        {"only row 2: every later item reads it again",
         {"DELETE FROM VEY_CONTROL WHERE CONTROL_NO <> 2", "UPDATE VEY_CONTROL SET REAL_NUM = 42"},
         {"Result Set", "No", "No", 42}},
        {"rows of other modules and numbers are not read",
         {"DELETE FROM VEY_CONTROL",
          "INSERT INTO VEY_CONTROL (MODULE, CONTROL_NO, ALPHANUM, REAL_NUM) VALUES ('AP', 1, 'Live', 9), "
          "('GL', 0, 'Live', 9), ('GL', 5, 'No', 9), ('gl', 2, 'No', 9)"},
         {"Result Set", "Yes", "Yes", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same four rows and then applies its own statements, so the
        // cases do not depend on their order.
        acme->exec("DELETE FROM VEY_CONTROL");
        acme->exec("INSERT INTO VEY_CONTROL (MODULE, CONTROL_NO, ALPHANUM, REAL_NUM) VALUES ('GL', 1, 'Live', NULL), "
                   "('GL', 2, 'No', NULL), ('GL', 3, 'No', NULL), ('GL', 4, NULL, 1001)");
        for (const QString& sql : c.prepare) acme->exec(sql);
        runSetup([&](TF_Setup* f) {
            const Shown s = shown(f);
            EXPECT_EQ(s.access, c.expected.access);
            EXPECT_EQ(s.outOfBal, c.expected.outOfBal);
            EXPECT_EQ(s.yearEnd, c.expected.yearEnd);
            EXPECT_EQ(s.journal, c.expected.journal);
            f->b_close->click();
        });
        // The message part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    }
}

TEST_F(Setup, OkWithoutAChangeWritesNothing) {
    runSetup([&](TF_Setup* f) {
        // Another user changes the rows meanwhile; an OK without changes
        // must not put the loaded values back.
        acme->exec("UPDATE VEY_CONTROL SET ALPHANUM = 'Result Set' WHERE CONTROL_NO = 1");
        acme->exec("UPDATE VEY_CONTROL SET REAL_NUM = 2002 WHERE CONTROL_NO = 4");
        f->b_ok->click();
    });
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Result Set");
    EXPECT_EQ(acme->value(4, "REAL_NUM").toDouble(), 2002);
    // An OK alone does not share the mode shown on the screen; only a flagged mode is passed on.
    EXPECT_EQ(data_access, "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Setup, JournalNumberAloneWritesOnlyItsRealColumn) {
    auto expected = acme->rows();
    runSetup([&](TF_Setup* f) {
        typeNumber(f->sle_journal_no, "1234");
        EXPECT_EQ(f->sle_journal_no->AsFloat(), 1234);
        f->b_ok->click();
    });
    // The index is the CONTROL_NO of the setting: 1 the mode, 2 out of balance, 3 year end, 4 the
    // journal number. Index 0 stays false throughout these tests.
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, false, false, false, true}));
    for (QVariantList& row : expected)
        if (row[1].toInt() == 4) row[5] = 1234.0;
    const auto after = acme->rows();
    // The loops below use the same indexes for both lists, so a different number of rows must stop
    // the test here.
    ASSERT_EQ(after.size(), expected.size());
    for (int i = 0; i < after.size(); ++i)
        for (int col = 0; col < after[i].size(); ++col)
            EXPECT_EQ(after[i][col].toString(), expected[i][col].toString()) << "row " << i << " column " << col;
    EXPECT_EQ(data_access, "");
}

// Twelve digits are the most the field takes. The value is far below 2 to the power of 53, so a
// double holds it exactly and the equality check is valid.
TEST_F(Setup, TwelveDigitJournalNumberIsStoredExactly) {
    runSetup([&](TF_Setup* f) {
        typeNumber(f->sle_journal_no, "999999999999");
        f->b_ok->click();
    });
    EXPECT_EQ(acme->value(4, "REAL_NUM").toDouble(), 999999999999.0);
}

TEST_F(Setup, ChangeBackToTheLoadedValueStillWritesIt) {
    runSetup([&](TF_Setup* f) {
        pick(f->cbx_out_of_bal, 1);
        // The flag records that a change took place. It is not a comparison with the loaded value,
        // so going back to the first entry does not clear it.
        pick(f->cbx_out_of_bal, 0);
        // Shows that the write happens: the row changed behind the screen.
        acme->exec("UPDATE VEY_CONTROL SET ALPHANUM = 'Yes' WHERE CONTROL_NO = 2");
        f->b_ok->click();
    });
    EXPECT_EQ(acme->value(2, "ALPHANUM"), "No");
    EXPECT_EQ(acme->value(3, "ALPHANUM"), "No");
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, false, true, false, false}));
}

TEST_F(Setup, SavedModeBecomesTheSharedDataAccess) {
    data_access = "Live";
    runSetup([&](TF_Setup* f) {
        pick(f->cbx_data_access, 1);
        EXPECT_EQ(data_access, "Live");  // only the save sets it
        f->b_ok->click();
    });
    EXPECT_EQ(data_access, "Result Set");
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Result Set");
    // The save replaces the value column and leaves the description of the row as it was.
    EXPECT_EQ(acme->value(1, "FIELD_DESC"), "Data Access");
}

TEST_F(Setup, FlagsLastThroughLaterWindowsWhichWriteWhatTheyLoaded) {
    runSetup([&](TF_Setup* f) {
        pick(f->cbx_out_of_bal, 1);
        f->b_ok->click();
    });
    // The flag for item 2 is still set after this successful save, which is what makes the second
    // window write the row again.
    EXPECT_EQ(acme->value(2, "ALPHANUM"), "Yes");

    // A second window, no change: row 2 is written again with what it
    // loaded; the unflagged rows are left to whoever changed them.
    runSetup([&](TF_Setup* f) {
        EXPECT_EQ(f->cbx_out_of_bal->Text(), "Yes");
        // Runs after the second window has loaded, so its controls still hold the earlier values:
        // row 2 goes back to "Yes", while rows 1 and 3 keep the new text.
        acme->exec("UPDATE VEY_CONTROL SET ALPHANUM = 'changed' WHERE CONTROL_NO IN (1, 2, 3)");
        f->b_ok->click();
    });
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "changed");
    EXPECT_EQ(acme->value(2, "ALPHANUM"), "Yes");
    EXPECT_EQ(acme->value(3, "ALPHANUM"), "changed");
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, false, true, false, false}));
}

TEST_F(Setup, CloseAndTheSystemMenuWriteNothingButKeepTheFlags) {
    // Both ways of leaving must behave alike. The second window loads "No" again because the first
    // wrote nothing, so the same pick is a real change both times.
    for (const bool viaButton : {true, false}) {
        runSetup([&](TF_Setup* f) {
            pick(f->cbx_year_end, 1);
            typeNumber(f->sle_journal_no, "55");
            if (viaButton) f->b_close->click();
            else f->close();  // the window's close box
        });
    }
    EXPECT_EQ(acme->value(3, "ALPHANUM"), "No");
    EXPECT_EQ(acme->value(4, "REAL_NUM").toDouble(), 1001);
    // Leaving without a save keeps the flags, so a later OK would write items 3 and 4 with
    // whatever that window holds.
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, false, false, true, true}));
}

TEST_F(Setup, FailedWriteStopsAtItsItemReportsItAndCloses) {
    // The engine refuses row 2 only.
    acme->exec("CREATE TRIGGER refuse_row_2 BEFORE UPDATE ON VEY_CONTROL WHEN OLD.CONTROL_NO = 2 "
               "BEGIN SELECT RAISE(ABORT, 'row 2 is locked by the year-end run'); END");
    runSetup([&](TF_Setup* f) {
        // Items 1, 2 and 4 are flagged. They are written in the order of their numbers, so the
        // refusal of row 2 falls between a write that succeeds and one that is never tried.
        pick(f->cbx_data_access, 1);
        pick(f->cbx_out_of_bal, 1);
        typeNumber(f->sle_journal_no, "3000");
        f->b_ok->click();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    const QString prefix = "Update failed on field 2.\r\n";
    // The first line names the item by its number, and the engine's own words follow after the
    // line break.
    EXPECT_TRUE(boxes[0].text.startsWith(prefix)) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.mid(prefix.size()).contains("row 2 is locked by the year-end run"))
        << boxes[0].text.toStdString();
    // Nothing is rolled back: row 1 keeps its new value, row 2 its old one, and row 4 is not
    // reached. The three flags stay set, so the next save tries these items again.
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Result Set");
    EXPECT_EQ(acme->value(2, "ALPHANUM"), "No");
    EXPECT_EQ(acme->value(4, "REAL_NUM").toDouble(), 1001);
    EXPECT_EQ(data_access, "Result Set");
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, true, true, false, true}));

    // Once the engine takes them, a later OK writes every flagged item.
    acme->exec("DROP TRIGGER refuse_row_2");
    // Puts row 1 back, so that the next window loads "Live" and picking the other entry is a
    // visible change again.
    acme->exec("UPDATE VEY_CONTROL SET ALPHANUM = 'Live' WHERE CONTROL_NO = 1");
    boxes.clear();
    runSetup([&](TF_Setup* f) {
        pick(f->cbx_data_access, 1);
        // The new window has loaded 1001, not the 3000 that was never saved, so the number must be
        // typed again.
        typeNumber(f->sle_journal_no, "3000");
        pick(f->cbx_out_of_bal, 1);
        f->b_ok->click();
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Result Set");
    EXPECT_EQ(acme->value(2, "ALPHANUM"), "Yes");
    EXPECT_EQ(acme->value(4, "REAL_NUM").toDouble(), 3000);
}

TEST_F(Setup, FailedWriteOfTheModeKeepsTheNewMode) {
    acme->exec("CREATE TRIGGER refuse_row_1 BEFORE UPDATE ON VEY_CONTROL WHEN OLD.CONTROL_NO = 1 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END");
    data_access = "Live";
    runSetup([&](TF_Setup* f) {
        pick(f->cbx_data_access, 1);
        pick(f->cbx_year_end, 1);
        f->b_ok->click();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Update failed on field 1.\r\n")) << boxes[0].text.toStdString();
    // The shared mode changes even though its row was refused, so the program and the table now
    // differ: "Result Set" here, "Live" in row 1.
    EXPECT_EQ(data_access, "Result Set");
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Live");
    // Item 3 was flagged too, but the failure on item 1 ends the save before it.
    EXPECT_EQ(acme->value(3, "ALPHANUM"), "No");
}

TEST_F(Setup, FailedLoadReportsTheEngineAndTheWindowStillOpens) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* engineWords;  // part of the engine's message
    };
    // The order matters. The first three cases change a variable that the end of the loop puts
    // back, but the dropped table stays gone and so comes last. A null for the engine's words
    // means that some text must follow, whatever it says.
    const QList<Case> cases = {
        {"wrong password", [] { user_password = "WRONG"; }, nullptr},
        {"unknown alias", [] { alias_name = "NOSUCHALIAS"; }, "NOSUCHALIAS"},
        {"company that does not exist", [] { company = "NOPE"; }, "NOPE"},
        {"control table missing", [this] { acme->exec("DROP TABLE VEY_CONTROL"); }, "VEY_CONTROL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.prepare();
        runSetup([&](TF_Setup* f) {
            EXPECT_TRUE(f->isVisible());
            for (TComboBox* box : {f->cbx_data_access, f->cbx_out_of_bal, f->cbx_year_end})
                EXPECT_EQ(box->ItemIndex(), -1) << box->objectName().toStdString();
            // A failed load leaves the field empty rather than at 0, so it cannot be mistaken for
            // a stored number.
            EXPECT_TRUE(f->sle_journal_no->Text().trimmed().isEmpty());
            EXPECT_EQ(Screen->Cursor(), crDefault);
            f->b_close->click();
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
        const QString prefix = "Table access error on VEY_CONTROL table.\r\n";
        ASSERT_TRUE(boxes[0].text.startsWith(prefix)) << boxes[0].text.toStdString();
        const QString engineText = boxes[0].text.mid(prefix.size());
        EXPECT_FALSE(engineText.trimmed().isEmpty());
        if (c.engineWords) {
            EXPECT_TRUE(engineText.contains(c.engineWords)) << engineText.toStdString();
        }
        // Neither the right password nor the wrong one may appear in a message the user sees.
        EXPECT_FALSE(boxes[0].text.contains("GOOD"));
        EXPECT_FALSE(boxes[0].text.contains("WRONG"));
        EXPECT_EQ(setup_changed, (std::array<bool, 5>{}));
        EXPECT_EQ(data_access, "");
        // Undoes what prepare() changed, so that each case fails for its own reason.
        user_password = "GOOD";
        alias_name = "VEYTEST";
        company = "ACME";
    }
}

TEST_F(Setup, CompanyCodeThatIsNoPlainNameNeverReachesTheEngine) {
    // Earlier windows flagged everything; this one must run no statement.
    setup_changed = {false, true, true, true, true};
    // The first two would run as ACME's statements if they reached the text
    // unchecked (the comment swallows the rest of their line).
    for (const char* code : {"ACME--", "ACME /* other */", "ACME; DROP TABLE ACME.VEY_CONTROL", "1ACME"}) {
        SCOPED_TRACE(code);
        boxes.clear();
        company = code;
        runSetup([&](TF_Setup* f) {
            pick(f->cbx_data_access, 1);
            f->b_ok->click();
        });
        // The load and the save each check the code and report it themselves. The window still
        // opens after the first box, which is how the second one can come up.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(boxes[0].text.startsWith("Table access error on VEY_CONTROL table.\r\n")) << boxes[0].text.toStdString();
        // Item 1 is the first flagged one, and the save stops there although items 2 to 4 are
        // flagged as well.
        EXPECT_TRUE(boxes[1].text.startsWith("Update failed on field 1.\r\n")) << boxes[1].text.toStdString();
        EXPECT_TRUE(boxes[1].text.contains("Invalid company code")) << boxes[1].text.toStdString();
    }
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Live");
    // Four rows left show that the DROP inside the third code was not carried out.
    EXPECT_EQ(acme->rows().size(), 4);
}

TEST_F(Setup, AfterAFailedLoadOnlyWhatTheUserChoseIsWritten) {
    // Items flagged in earlier windows; this window's load fails, so its
    // controls hold nothing that could be written for those items.
    setup_changed = {false, true, true, true, true};
    // No company of this name exists when the window opens, so the load fails and shows its one
    // box.
    company = "LATE";
    runSetup([&](TF_Setup* f) {
        // The company appears while the window is open.
        engine::CreateCompany("VEYTEST", "LATE");
        pick(f->cbx_year_end, 1);
        f->b_ok->click();
    });
    ASSERT_EQ(boxes.size(), 1u);  // the load's only
    // Another connection beside the fixture's own, to the file of the company made during the run.
    CompanyFile late(data.filePath("LATE.DB"));
    // Rows 1, 2 and 4 still hold what a new company starts with, despite their old flags; only the
    // year end, picked in this window, was written.
    EXPECT_EQ(late.value(1, "ALPHANUM"), "Live");
    EXPECT_EQ(late.value(2, "ALPHANUM"), "No");
    EXPECT_EQ(late.value(3, "ALPHANUM"), "Yes");
    EXPECT_EQ(late.value(4, "REAL_NUM").toDouble(), 1);
    // The mode was flagged but not written, so it is not shared either.
    EXPECT_EQ(data_access, "");
}

TEST_F(Setup, SlideShowTouchesNoDatabaseAndOffersItsInformation) {
    company = "SLIDE";
    // The company SLIDE keeps the screen away from the database. With an alias that does not
    // exist, an attempt to connect would show a message box, and the check for no boxes would
    // fail.
    alias_name = "NOSUCHALIAS";  // any database access would fail loudly
    data_access = "Live";
    QString caption;
    QStringList lines;
    runSetup([&](TF_Setup* f) {
        EXPECT_TRUE(f->b_info->isVisibleTo(f));
        for (TComboBox* box : {f->cbx_data_access, f->cbx_out_of_bal, f->cbx_year_end})
            EXPECT_EQ(box->ItemIndex(), -1) << box->objectName().toStdString();
        EXPECT_EQ(Screen->Cursor(), crDefault);
        veytest::saveScreen(f, "setup_slide");

        // The click on b_info blocks in a second modal loop, so the actions for that window are
        // queued first. This timer is started from within the setup window's own run.
        QTimer::singleShot(0, [&] {
            if (!F_info) return ADD_FAILURE() << "no information window";
            // Caption and lines are copied because the window has been freed by the time the click
            // returns.
            caption = F_info->Caption();
            lines = F_info->infomemo->Lines();
            veytest::saveScreen(F_info, "setup_info");
            F_info->b_ok->click();
        });
        f->b_info->click();
        EXPECT_EQ(F_info, nullptr);
        EXPECT_EQ(F_Setup, f);  // the information window leaves the screen open

        pick(f->cbx_data_access, 1);
        typeNumber(f->sle_journal_no, "7");
        // The save does nothing for this company: no connection, no message, and the shared mode
        // stays "Live" although the other entry was picked. The flags are set by the controls all
        // the same.
        f->b_ok->click();
        EXPECT_FALSE(f->DB_SETUP->Connected());
    });
    EXPECT_EQ(caption, "Setup Information");
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(data_access, "Live");
    EXPECT_EQ(setup_changed, (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(acme->value(1, "ALPHANUM"), "Live");
}

TEST_F(Setup, ActivationDisablesTheMainWindowsBar) {
    main->Show();
    QList<QWidget*> bar = {main->VEYNav, main->b_freeform, main->b_grid, main->b_editlist, main->b_printersetup};
    // Enabled by hand first; a control that was disabled from the start would prove nothing.
    for (QWidget* w : bar) w->setEnabled(true);
    runSetup([&](TF_Setup* f) {
        f->activateWindow();
        // The activation arrives as an event, so the queue must be worked off before the bar is
        // looked at.
        QApplication::processEvents();
        // Asked relative to the bar, so a disabled window or bar above the buttons does not count;
        // the answer depends on the buttons themselves.
        for (QWidget* w : bar) EXPECT_FALSE(w->isEnabledTo(main->BtnBar)) << w->objectName().toStdString();
        EXPECT_TRUE(main->b_selectwindow->isEnabledTo(main->BtnBar));
        EXPECT_TRUE(main->b_exit->isEnabledTo(main->BtnBar));
        f->b_close->click();
    });
    // Nothing is enabled again when the screen goes.
    for (QWidget* w : bar) EXPECT_FALSE(w->isEnabledTo(main->BtnBar)) << w->objectName().toStdString();
}
