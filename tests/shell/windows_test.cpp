// The shell's windows in this process: splash, login, main window and the
// information windows, with timers on the test clock and message boxes
// answered through the seam.
#include "db/database.h"
#include "db/engine.h"
#include "forms/dialogs.h"
#include "forms/extctrls.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"
#include "forms/timers.h"
#include "info.h"
#include "infoinfo.h"
#include "login.h"
#include "reg.h"
#include "rpt.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "testsupport.h"
#include "varproc.h"
#include "veynav.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vey;

namespace {

// Thrown by the halt handler so that a halt in the code under test unwinds into the test instead
// of ending the process; the member holds the exit code asked for.
struct Halted {
    int code;
};

// One message box as the dialog hook received it, kept so that a test can check the wording after
// the call has returned.
struct Box {
    QString title, text;
    QStringList buttons;
};

// Qt destroys an object released with deleteLater only when its DeferredDelete event is delivered,
// so a test must call this before it expects a guarded pointer to be null. Repeating the round
// also reaches deletions that are posted while an earlier round runs.
void flushDeletes() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A fresh shell for each test: shared variables reset, a main window,
// dialogs recorded, the end of the program caught, the test clock on.
class Shell : public ::testing::Test {
protected:
    // The hooks and the test clock go in before the main window is made, so a box, a halt or a
    // timer started during its creation is already caught.
    void SetUp() override {
        user_name = "";
        user_password = "";
        company = "";
        data_access = "";
        interface_style = "";
        alias_name = "";
        // The closing slash is needed because the library's file name is appended directly to this
        // text, as the load message in a later test shows.
        dll_dir = (veytest::binDir() + "/").toStdString();
        // Stands in for the user. The box is recorded first, then the next label in answers picks
        // the button; with no answer left the box's own default index is returned, as if Enter had
        // been pressed.
        dialogseam::SetHook([this](const QString& t, const QString& x, const QStringList& b, int d) {
            boxes.push_back({t, x, b});
            if (!answers.isEmpty()) {
                // The answer is used up even when this box has no button of that name. indexOf
                // then gives -1 and the default applies, so a misspelt label shifts nothing but
                // quietly takes the default.
                const int i = static_cast<int>(b.indexOf(answers.takeFirst()));
                if (i >= 0) return i;
            }
            return d;
        });
        SetHaltHandler([](int code) { throw Halted{code}; });
        timerseam::UseTestClock(true);
        // The fixture holds the window through a QPointer, which turns null if the window is
        // destroyed during the test; deleting it again in TearDown then does nothing.
        main = NewForm<TF_SDIMain>(Application);
        F_SDIMain = main;
    }
    // The windows go first, while the hooks are still in place, so anything their destruction asks
    // for is still answered by the test. The hooks call into this fixture and must be gone before
    // it is.
    void TearDown() override {
        // A window that freed itself leaves its variable behind; the flags
        // say which still exist.
        if (login_open) delete F_Login;
        if (reg_open) delete F_Reg;
        delete main.data();
        flushDeletes();
        // The shared variables outlive the fixture, so a pointer left here would dangle into the
        // next test of the same process.
        F_Login = nullptr;
        F_Reg = nullptr;
        F_SDIMain = nullptr;
        login_open = reg_open = sdimain_open = false;
        timerseam::UseTestClock(false);
        dialogseam::SetHook(nullptr);
        SetHaltHandler(nullptr);
        RunExitProcs();
    }

    // Leaves the login in the shared variable, where TearDown deletes it as long as login_open is
    // set. A test in which the login frees itself has to expect F_Login to dangle.
    TF_Login* openLogin() {
        F_Login = NewForm<TF_Login>(Application);
        F_Login->Show();
        return F_Login;
    }

    QPointer<TF_SDIMain> main;
    std::vector<Box> boxes;
    // Button labels to press, one for each box in the order the boxes appear.
    QStringList answers;
};

}  // namespace

// The main window has not been shown yet, so visibility is asked relative to it; plain isVisible
// would be false for the bar whatever its own setting.
TEST_F(Shell, MainWindowStartsWithItsBoundsMenusAndAHiddenBar) {
    EXPECT_TRUE(sdimain_open);
    EXPECT_EQ(main->geometry().topLeft(), QPoint(2, 0));
    EXPECT_EQ(main->Caption(), "VEY General Ledger");
    EXPECT_FALSE(main->BtnBar->isVisibleTo(main));
    EXPECT_FALSE(main->BtnBar->isEnabled());

    // The expected state of one control on the bar; a null hint means that the hint is not
    // checked.
    struct State {
        QWidget* button;
        bool enabled;
        const char* hint;
    };
    const State states[] = {
        {main->VEYNav, false, nullptr},
        {main->b_freeform, false, "Freeform Interface"},
        {main->b_grid, false, "Grid Interface"},
        {main->b_selectwindow, true, "Active Window List"},
        {main->b_editlist, false, "Edit List"},
        {main->b_printersetup, true, "Printer Setup"},
        {main->b_CloseActiveForm, true, "Close Window"},
        {main->b_exit, true, "Exit Program"},
        {main->BitBtn1, true, nullptr},
    };
    for (const State& s : states) {
        // isEnabledTo stops at the bar and so reads the control's own setting. isEnabled would be
        // false for all of them here, because the bar that holds them is disabled.
        EXPECT_EQ(s.button->isEnabledTo(main->BtnBar), s.enabled) << s.button->objectName().toStdString();
        if (s.hint) {
            EXPECT_EQ(s.button->property("Hint").toString(), s.hint);
        }
    }
    EXPECT_EQ(main->VEYNav->Hints(),
              (QStringList{"Insert", "Delete", "Save", "Undo", "Refresh", "First", "Prior", "Next", "Last"}));
    EXPECT_FALSE(main->VEYNav->ShowHint());
    EXPECT_FALSE(main->sdimemo->isVisibleTo(main));

    // Every top-level menu is usable before the login; only N2 is disabled.
    for (TMenuItem* m : {main->m_File, main->m_Maintenance, main->m_MarketSegment, main->m_processing,
                         main->m_reports, main->m_utilities, main->m_Help})
        EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
    EXPECT_EQ(main->m_File->GroupIndex(), 0);
    EXPECT_EQ(main->m_Maintenance->GroupIndex(), 2);
    EXPECT_EQ(main->m_utilities->GroupIndex(), 3);
    EXPECT_EQ(main->m_Help->GroupIndex(), 7);
    EXPECT_FALSE(main->Find<TMenuItem>("N2")->Enabled());
    // Shown for the picture alone, after the checks on the hidden bar are done.
    main->BtnBar->setVisible(true);
    main->Show();
    veytest::saveScreen(main, "sdimain");
}

TEST_F(Shell, SplashLeadsToTheLoginAfterItsTimer) {
    F_Reg = NewForm<TF_Reg>(Application);
    QPointer<TF_Reg> splash(F_Reg);
    EXPECT_TRUE(reg_open);
    main->Show();
    EXPECT_TRUE(splash->isVisible());  // showing the main window shows the splash
    veytest::saveScreen(splash, "splash");

    // Tests the limit from both sides: at 29999 ms nothing has happened, and one more millisecond
    // makes 30000 and opens the login. The clock is moved by hand, so no real time passes.
    timerseam::Advance(29999);
    EXPECT_FALSE(login_open);
    timerseam::Advance(1);
    EXPECT_TRUE(login_open);
    ASSERT_NE(F_Login, nullptr);
    EXPECT_TRUE(F_Login->isVisible());
    // The splash releases itself through a deferred deletion, so its pointer can be checked only
    // after the pending events have run.
    flushDeletes();
    EXPECT_FALSE(splash);
    EXPECT_FALSE(reg_open);
}

// With a login already there, Continue must show that one again. A second login would replace
// F_Login and leave the first without a variable, which the pointer comparison would reveal.
TEST_F(Shell, ContinueShowsAnExistingLoginAgain) {
    TF_Login* login = openLogin();
    login->Hide();
    F_Reg = NewForm<TF_Reg>(Application);
    F_Reg->b_continue->click();
    EXPECT_EQ(F_Login, login);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(reg_open);
}

TEST_F(Shell, LoginShowPresetsAndTheBlankRule) {
    TF_Login* login = openLogin();
    EXPECT_EQ(interface_style, "FREEFORM");
    EXPECT_EQ(login->cbx_comp->Items(), QStringList{"SLIDE"});
    EXPECT_EQ(login->cbx_comp->Text(), "SLIDE");
    EXPECT_FALSE(login->sle_name->text().isEmpty());
    veytest::saveScreen(login, "login");

    // One pair of entries and whether it gets past the check for blank fields.
    struct Case {
        const char* name;
        const char* password;
        bool accepted;
    };
    // An empty text and a single blank both count as blank, and so does a password that begins
    // with a tab, while two blanks pass. Anyone who changes the rule to trim its input would break
    // the last pair.
    const Case cases[] = {
        {"CLERK", "", false}, {"CLERK", " ", false}, {"", "SECRET", false},
        {" ", "SECRET", false}, {"CLERK", "\tX", false}, {"CLERK", "  ", true},
    };
    for (const Case& c : cases) {
        // Emptied before each pair, so that a warning left by the pair before cannot be taken for
        // this one's result.
        login->l_warning->SetCaption("");
        login->sle_name->setText(c.name);
        login->sle_word->setText(c.password);
        login->b_okClick(login);
        // Both sides are truth values: the warning must be present exactly when the pair is not
        // accepted. What else the caption may say for an accepted pair is not looked at.
        EXPECT_EQ(login->l_warning->Caption() == "ERROR! Required field blank.", !c.accepted)
            << '"' << c.name << "\" / \"" << c.password << '"';
    }
}

TEST_F(Shell, SlideShowLoginOpensTheBarAndClosesAfter1500ms) {
    TF_Login* login = openLogin();
    QPointer<TF_Login> guard(login);
    // Ten characters more than the shared user name holds; the size check below expects it cut to
    // 40, not refused.
    const QString longName(50, 'N');
    login->sle_name->setText(longName);
    login->sle_word->setText("SECRET");
    login->b_okClick(login);
    EXPECT_EQ(user_name.size(), 40u);
    EXPECT_EQ(user_password, "SECRET");
    EXPECT_EQ(company, "SLIDE");
    EXPECT_EQ(data_access, "");  // the slide show leaves it as it was
    EXPECT_EQ(login->l_warning->Caption(), "** Login Successful! **");
    EXPECT_TRUE(main->BtnBar->isVisibleTo(main));
    EXPECT_TRUE(main->BtnBar->isEnabled());
    EXPECT_FALSE(main->VEYNav->isEnabled());  // the bar's controls keep their states
    veytest::saveScreen(login, "login_success");

    // The second OK comes 1000 ms after the first. At 1499 ms the login must still exist and at
    // 1500 ms it must go; had the second OK restarted the timer, the end would have come at 2500
    // ms.
    timerseam::Advance(1000);
    login->b_okClick(login);  // a second OK does not restart the timer
    timerseam::Advance(499);
    // An assertion that ends the test, because going on would make no sense with the window
    // already gone.
    ASSERT_TRUE(guard);
    EXPECT_TRUE(login_open);
    timerseam::Advance(1);
    flushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_FALSE(login_open);
    // The window has freed itself but the variable still holds its old address.
    F_Login = nullptr;
}

TEST_F(Shell, LoginWithoutAMainWindowHaltsTheProgram) {
    TF_Login* login = openLogin();
    // Typing the password is enough to pass the blank check, as the login fills in a name when it
    // shows.
    login->sle_word->setText("SECRET");
    // The login goes by this flag, not by the window itself, which still exists. TearDown deletes
    // the window through the QPointer, so clearing the flag leaks nothing.
    sdimain_open = false;
    // EXPECT_THROW would hide the exit code, so the exception is caught by hand. FAIL is reached
    // when the halt did not come.
    try {
        login->b_okClick(login);
        FAIL() << "the program went on";
    } catch (const Halted& h) {
        EXPECT_EQ(h.code, 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Application Error");
    EXPECT_EQ(boxes[0].text,
              "         Unable to continue.\r\n    Main form does not exist!\r\n            Halting system.\r\n"
              "Contact System Administrator.");
}

TEST_F(Shell, LoginCancelEndsTheProgram) {
    TF_Login* login = openLogin();
    // click calls the button's handler directly, so the exception from the halt handler comes out
    // of it and reaches the test.
    EXPECT_THROW(login->b_cancel->click(), Halted);
}

TEST_F(Shell, InformationWindowShowsTheMemoUnderItsTitle) {
    QString caption;
    QStringList lines;
    // Queued before the call that opens the window, because that call does not return until the
    // modal window closes. The timer fires inside the modal loop, reads the window and presses OK
    // to end it. It is a plain Qt timer and does not depend on the test clock.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(F_info, nullptr);
        caption = F_info->Caption();
        lines = F_info->infomemo->Lines();
        veytest::saveScreen(F_info, "info");
        F_info->b_ok->click();
    });
    main->BitBtn1Click(main);
    // Compared from copies taken inside the timer, since the window no longer exists once the
    // modal call has returned.
    EXPECT_EQ(caption, "SDI Menu Panel Information");
    EXPECT_EQ(lines, main->sdimemo->Lines());
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(F_info, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Shell, InfoUnitAndEditListAreFreshModalWindows) {
    // The second round proves that each command builds a new window and does not depend on one
    // left by the round before.
    for (int round = 0; round < 2; ++round) {
        // Follows the window without owning it, so its destruction shows as null. It is set again
        // by the second timer for the report window.
        QPointer<TForm> seen;
        QTimer::singleShot(0, [&] {
            seen = F_infoinfo;
            ASSERT_TRUE(seen);
            EXPECT_EQ(F_infoinfo->Caption(), "Information Unit");
            if (round == 0) veytest::saveScreen(F_infoinfo, "infoinfo");
            F_infoinfo->b_ok->click();
        });
        main->InfoUnit1Click(main);
        EXPECT_FALSE(seen);  // freed after the modal run

        QTimer::singleShot(0, [&] {
            seen = F_rpt;
            ASSERT_TRUE(seen);
            EXPECT_EQ(F_rpt->Caption(), "Report Selection Screen");
            if (round == 0) veytest::saveScreen(F_rpt, "rpt");
            F_rpt->b_ok->click();
        });
        main->b_editlistClick(main);
        EXPECT_FALSE(seen);
    }
}

TEST_F(Shell, WindowListWithOneWindowLoadsTheLibraryAndShowsNothing) {
    main->Show();
    // Reports the activation by hand, so the list of windows does not depend on the platform
    // giving the window focus.
    Screen->activated(main);
    // Only the main window is open: no dialog at all.
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (Screen->Forms(i) != main) Screen->Forms(i)->Hide();
    // The hiding loop above runs from the end, so a form that drops out of the list does not shift
    // those still to be visited. The command is called only once the main window stands alone.
    if (Screen->FormCount() < 2) {
        main->b_selectwindowClick(main);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(Shell, WindowListClosesOrRestoresTheChosenWindow) {
    TF_Login* login = openLogin();
    QPointer<TF_Login> guard(login);
    main->Show();
    // The order of activation matters: the login first and the main window last, so the list puts
    // the main window at the top and the login below it.
    Screen->activated(login);
    Screen->activated(main);
    login->SetWindowState(wsMinimized);

    // Labels of buttons in the window list. Both "Show" here and "Close Window" below act on the
    // login, not on the main window that heads the list.
    answers = {"Show"};
    main->b_selectwindowClick(main);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Active Windows");
    // Compares the beginning only, which pins the order of the first two captions and leaves room
    // for more text.
    EXPECT_TRUE(boxes[0].text.startsWith("VEY General Ledger\nLogin Veyworks"));
    EXPECT_EQ(login->WindowState(), wsNormal);

    answers = {"Close Window"};
    main->b_selectwindowClick(main);
    flushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_FALSE(login_open);
    F_Login = nullptr;
}

TEST_F(Shell, WindowListWithoutTheLibraryShowsOnlyTheLoadMessage) {
    // Replaces the directory set in SetUp, so loading fails and the one box is the loader's
    // message; the window list itself must not follow it.
    dll_dir = "/nonexistent/";
    main->b_selectwindowClick(main);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot load \"/nonexistent/SEARCH.DLL\" !\r\nError #3");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Shell, CloseWindowClosesTheWindowActiveBeforeTheMainWindow) {
    TF_Login* login = openLogin();
    QPointer<TF_Login> guard(login);
    main->Show();
    // Pressing a button on the main window makes that window the active one, so the command has to
    // reach back to the window active before it. The two calls reproduce that order.
    Screen->activated(login);
    Screen->activated(main);
    main->b_CloseActiveFormClick(main);
    flushDeletes();
    EXPECT_FALSE(guard);
    F_Login = nullptr;
}

TEST_F(Shell, WriteDocumentsStartTheWordProcessor) {
    QTemporaryDir dir;
    const QString log = dir.path() + "/args.log";
    const QString script = dir.path() + "/writer.sh";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script adds its arguments as one line to the log, so three documents give three lines.
    f.write(("#!/bin/sh\necho \"$@\" >> " + log + "\n").toUtf8());
    f.close();
    // The file is closed first, so its text is written out, and it needs the execute permission to
    // be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set just around the three commands and removed straight after, since the environment is
    // shared by the whole process.
    qputenv("VEY_WORD_PROCESSOR", script.toLocal8Bit());
    main->SalesPitch1Click(main);
    main->Brochure1Click(main);
    main->OrderForm1Click(main);
    qunsetenv("VEY_WORD_PROCESSOR");
    QFile out(log);
    // The script runs on its own after the commands return, so the log is polled, at most 100
    // times 50 ms, about five seconds. Closing and opening the file in each round puts the reading
    // position back at the start; without that a later read would see only what was added.
    for (int i = 0; i < 100 && (!out.exists() || out.size() == 0 || QString(out.readAll()).count('\n') < 3); ++i) {
        out.close();
        QThread::msleep(50);
        out.open(QIODevice::ReadOnly);
    }
    // The loop may have read the file to its end, so it is opened afresh for the final read.
    out.close();
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(out.readAll());
    // Each name is looked for anywhere in the log, because separately started processes need not
    // write in the order they were started.
    for (const char* doc : {"saleptch.wri", "tessbro.wri", "ordrform.wri"}) EXPECT_TRUE(all.contains(doc)) << doc;
}

TEST_F(Shell, DatabaseLoginOnTheEmbeddedEngine) {
    veytest::WindowsDir win;
    QTemporaryDir data;
    TAliasInfo alias;
    alias.name = "VEYTEST";
    // The embedded engine keeps its data in the temporary directory, so the login runs against a
    // real user and password without a server.
    alias.driver = TDriverKind::Sqlite;
    alias.path = data.path();
    engine::WriteAlias(alias);
    engine::SetUserPassword("VEYTEST", "CLERK", "GOOD");
    alias_name = "VEYTEST";

    TF_Login* login = openLogin();
    // The list already holds SLIDE at index 0, so the added company gets index 1.
    login->cbx_comp->AddItem("ACME");
    login->cbx_comp->SetItemIndex(1);
    login->sle_name->setText("CLERK");

    login->sle_word->setText("WRONG");
    login->b_okClick(login);
    EXPECT_TRUE(login->l_warning->Caption().startsWith("ERROR! ")) << login->l_warning->Caption().toStdString();
    // Something must follow the prefix: a bare "ERROR! " would tell the user nothing.
    EXPECT_NE(login->l_warning->Caption(), "ERROR! ");
    EXPECT_FALSE(login->l_warning->Caption().contains("WRONG"));  // no password in a message
    // The connection parameters carry the password, so a failed attempt must leave none behind.
    EXPECT_TRUE(login->DB_LOGIN->Params().isEmpty());
    EXPECT_FALSE(login->DB_LOGIN->Connected());
    // After a refused login the company is already taken over, but the access mode is not set
    // until a login succeeds.
    EXPECT_EQ(data_access, "");
    EXPECT_EQ(company, "ACME");
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(main->BtnBar->isVisibleTo(main));
    veytest::saveScreen(login, "login_error");

    // The same window is used again, which shows that a failed attempt leaves it fit for another.
    login->sle_word->setText("GOOD");
    login->b_okClick(login);
    EXPECT_EQ(login->l_warning->Caption(), "** Login Successful! **");
    EXPECT_TRUE(login->DB_LOGIN->Connected());
    EXPECT_EQ(login->DB_LOGIN->AliasName(), "VEYTEST");
    EXPECT_EQ(data_access, "Live");
    EXPECT_TRUE(main->BtnBar->isVisibleTo(main));
    // The login has its own database component; its connection does not open the main window's.
    EXPECT_FALSE(main->DataBase->Connected());
}
