// The maintenance screen as the development program builds it: no main
// window beside it, its own menu and view buttons, the free-form view on
// every show, and the program's own search entry.
#include "db/database.h"
#include "db/engine.h"
#include "db/table.h"
#include "fake_srch.h"
#include "forms/dialogs.h"
#include "forms/menus.h"
#include "tab_unit.h"
#include "testsupport.h"
#include "varproc.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vey;

namespace {

// Delivers the deferred deletions that Qt holds back until asked, so that a closed screen is
// really destroyed. The repeats catch deletions posted by earlier ones.
void flushDeletes() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class StandaloneScreen : public ::testing::Test {
protected:
    // Prepares a company with four codes and then the shared variables. All of it has to be in
    // place before a test opens the screen, which takes its mode and connection from them as it is
    // created.
    void SetUp() override {
        TAliasInfo alias;
        alias.name = "VEY";
        alias.driver = TDriverKind::Sqlite;
        alias.path = data.path();
        engine::WriteAlias(alias);
        engine::CreateCompany("VEY", "ACME");
        engine::SetUserPassword("VEY", "CLERK", "GOOD");
        {
            // The inner scope ends the fixture's own connection before a screen opens the same
            // data. The table is declared after the database and is therefore destroyed before it.
            TDatabase db;
            // The table finds its connection through this name, so it must match the one given to
            // the table below.
            db.SetDatabaseName("DB_FIXTURE");
            db.SetAliasName("VEY");
            db.Params() << "USER NAME=CLERK" << "PASSWORD=GOOD";
            TTable t;
            t.SetDatabaseName("DB_FIXTURE");
            t.SetTableName("ACME.GL_SOURCE_CODE");
            t.Open();
            for (const char* c : {"AA", "AB", "ABC", "AC"}) {
                t.Insert();
                t.FieldByName("SOURCE_CODE")->SetAsString(c);
                t.Post();
            }
        }
        // The development program's presets.
        user_name = "CLERK";
        user_password = "GOOD";
        company = "SLIDE";
        // Not the alias that was written above. In this fixture it matters as text passed on to
        // the search.
        alias_name = "abced";
        data_access = "Live";
        interface_style = "";
        required_dlls[SEARCH_DLL].usage_count = 0;
        fake_srch_calls = 0;
        fake_srch_pick = "";
        // Keeps the titles and answers every box with its default button.
        dialogseam::SetHook([this](const QString& t, const QString&, const QStringList&, int d) {
            titles << t;
            return d;
        });
    }
    void TearDown() override {
        delete screen.data();
        flushDeletes();
        FGL_sourcecode = nullptr;
        tab_unit_open = false;
        dialogseam::SetHook(nullptr);
    }
    // Creating the screen is enough to show it; the tests find it visible without calling Show.
    TFGL_sourcecode* open() {
        screen = NewForm<TFGL_sourcecode>(Application);
        FGL_sourcecode = screen;
        return screen;
    }
    // The code of the current record, so the table must be open.
    QString code() const { return screen->Table1SOURCE_CODE->AsString(); }

    veytest::WindowsDir win;
    QTemporaryDir data;
    QPointer<TFGL_sourcecode> screen;
    QStringList titles;
};

}  // namespace

TEST_F(StandaloneScreen, KeepsItsOwnMenuAndButtonsAndStartsFreeForm) {
    interface_style = "GRID";  // not read by this build
    TFGL_sourcecode* s = open();
    EXPECT_TRUE(tab_unit_open);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->MainMenu1->AutoMerge());
    EXPECT_NE(s->MainMenu1->MenuBar(), nullptr);
    EXPECT_FALSE(s->b_freeform->isHidden());
    EXPECT_FALSE(s->b_grid->isHidden());
    EXPECT_FALSE(s->b_info->isHidden());  // the slide show
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_FALSE(s->scrb_freeform->isHidden());
    EXPECT_TRUE(s->scrb_grid->isHidden());
    EXPECT_EQ(s->pos(), QPoint(2, 80));
    veytest::saveScreen(s, "tab_unit_standalone");

    // The user switches with the screen's own buttons; every show starts
    // in the free-form view again.
    s->b_grid->Click();
    EXPECT_TRUE(s->scrb_freeform->isHidden());
    // Hiding and showing while the grid is up is what proves that the view is reset on show, not
    // just at creation.
    s->Hide();
    s->Show();
    EXPECT_FALSE(s->scrb_freeform->isHidden());
    EXPECT_TRUE(s->scrb_grid->isHidden());
    s->b_grid->Click();
    s->b_freeform->Click();
    EXPECT_FALSE(s->scrb_freeform->isHidden());

    // The search asks the program's own entry; nothing is applied.
    fake_srch_pick = "AB";
    // The pick is set to a real code on purpose: in the slide show the table must still be closed
    // afterwards.
    s->m_searchClick(s);
    EXPECT_EQ(fake_srch_calls, 1);
    EXPECT_EQ(fake_srch_caller, s);
    EXPECT_EQ(fake_srch_block.company, "SLIDE");
    EXPECT_EQ(fake_srch_block.alias_name, "abced");
    // The count stays at zero because the entry is linked into the program and no library is
    // loaded for the call.
    EXPECT_EQ(required_dlls[SEARCH_DLL].usage_count, 0);
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_TRUE(titles.isEmpty());

    s->m_printersetupClick(s);  // nothing here
    EXPECT_TRUE(titles.isEmpty());
    s->FormActivate(s);  // nothing here either

    s->m_close_windowClick(s);
    // The flag falls at once, while the window itself lives on until the deferred deletion has
    // run.
    EXPECT_FALSE(tab_unit_open);
    flushDeletes();
    EXPECT_FALSE(screen);
}

TEST_F(StandaloneScreen, RealCompanyWorksWithoutAMainWindow) {
    // Replaces the slide show company before the screen is created, so the screen connects and
    // opens the table.
    company = "ACME";
    TFGL_sourcecode* s = open();
    EXPECT_EQ(s->DataSource1->State(), dsBrowse);
    EXPECT_EQ(s->Caption(), "Source_Code");
    s->m_insertClick(s);
    EXPECT_EQ(s->Caption(), "Source_Code - INSERT MODE");
    EXPECT_FALSE(s->m_delete->Enabled());
    EXPECT_FALSE(s->m_search->Enabled());
    s->m_cancelClick(s);
    EXPECT_TRUE(s->m_delete->Enabled());

    fake_srch_pick = "ABA";
    s->source_codeMouseDown(s->source_code, mbRight, ssRight, 0, 0);
    EXPECT_EQ(fake_srch_calls, 1);
    // ABA is not stored. It sorts after AB and before ABC, so the search lands on ABC, the next
    // code in key order.
    EXPECT_EQ(code(), "ABC");
    EXPECT_EQ(fake_srch_block.company, "ACME");

    // Puts the record into edit state, so closing is tested with an edit still pending.
    s->Table1->Edit();
    s->m_close_windowClick(s);
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_FALSE(tab_unit_open);
}
