/*
 * Collects user name, password and company and, once they are accepted, unlocks the main window
 * and closes itself by timer. OK copies the three fields into shared variables, then either
 * accepts the company SLIDE without a database or proves the name and password by connecting
 * DB_LOGIN. Both ways enable the main window's menus and button bar and start Timer1. The flag
 * login_open tells the splash window whether a login window already exists.
 */
#include "login.h"

#include "db/database.h"
#include "db/engine.h"
#include "forms/extctrls.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"
#include "forms/timers.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "varproc.h"

#include <cstring>

using namespace vey;

namespace {

const QColor clWhite(255, 255, 255);
const QColor clLime(0, 255, 0);
const QColor clRed(255, 0, 0);

// The engine's network user name query: fills a 42-byte buffer with the
// name under which the user is known, zero-terminated; a failed query
// leaves the buffer as it was.
void DbiGetNetUserName(char* buffer, std::size_t size) {
    const QByteArray name = engine::NetworkUserName().toLatin1();
    if (name.isEmpty() || size == 0) return;
    // One byte is kept for the terminator: a 50-character name in the 42-byte buffer is cut to 41.
    const std::size_t n = std::min(static_cast<std::size_t>(name.size()), size - 1);
    std::memcpy(buffer, name.constData(), n);
    buffer[n] = '\0';
}

}  // namespace

TF_Login::TF_Login(TComponent* owner) : TForm(owner) {}

void TF_Login::FormCreate(QObject*) {
    // Zero-filled, so a failed query leaves an empty name and the edit box keeps its text.
    char buffer[42] = {};
    DbiGetNetUserName(buffer, sizeof buffer);
    const ShortString<41> name = std::string_view(buffer, strnlen(buffer, sizeof buffer));
    if (!name.blank()) sle_name->setText(name.qstr());
    login_open = true;
}

void TF_Login::FormShow(QObject*) {
    interface_style = "FREEFORM";
    cbx_comp->AddItem(QStringLiteral("SLIDE"));
    cbx_comp->SetItemIndex(0);
    // Only a blank box gets the placeholder; a name filled in by FormCreate stays.
    if (IsBlank(ShortString<255>(sle_name->text()).view())) sle_name->setText(QStringLiteral("USER_NAME"));
    sle_word->setFocus();
}

void TF_Login::enableMainWindow() {
    for (TMenuItem* item : {F_SDIMain->m_File, F_SDIMain->m_Maintenance, F_SDIMain->m_MarketSegment,
                            F_SDIMain->m_processing, F_SDIMain->m_reports, F_SDIMain->m_utilities,
                            F_SDIMain->m_Help})
        item->SetEnabled(true);
    F_SDIMain->BtnBar->setEnabled(true);
    F_SDIMain->BtnBar->setVisible(true);
}

void TF_Login::showSuccess() {
    l_warning->SetColor(clWhite);
    l_warning->SetFontSize(12);
    l_warning->SetFontColor(clLime);
    l_warning->SetCaption(QStringLiteral("** Login Successful! **"));
}

void TF_Login::b_okClick(QObject*) {
    // The copies come first, so the shared values always hold what was
    // submitted last.
    user_name = sle_name->text();
    user_password = sle_word->text();
    company = cbx_comp->Text();

    if (user_name.blank() || user_password.blank() || company.blank()) {
        l_warning->SetColor(clWhite);
        l_warning->SetCaption(QStringLiteral("ERROR! Required field blank."));
        return;
    }

    try {
        Screen->SetCursor(crHourGlass);
        // The empty exception is only a jump to the outer handler, which shows the message and
        // halts the program.
        if (!sdimain_open) throw Exception(QString());

        if (company == "SLIDE") {
            enableMainWindow();
            showSuccess();
            Screen->SetCursor(crHourGlass);
            // The success text stays readable until the timer ticks and Timer1Timer closes the
            // window.
            Timer1->SetEnabled(true);
        } else {
            // Cleared first, so a second attempt does not append to the name and password of the
            // one before.
            DB_LOGIN->Params().clear();
            DB_LOGIN->Params().append(QStringLiteral("USER NAME=") + user_name.qstr());
            DB_LOGIN->Params().append(QStringLiteral("PASSWORD=") + user_password.qstr());
            DB_LOGIN->SetAliasName(alias_name.qstr());
            // An engine error, such as a refused password, is shown in red and the window stays
            // open for another try. Any other exception passes on to the outer handler and ends
            // the program.
            try {
                DB_LOGIN->SetConnected(true);
                showSuccess();
                Screen->SetCursor(crHourGlass);
                enableMainWindow();
                F_SDIMain->DataBase->SetConnected(false);
                data_access = "Live";
                Timer1->SetEnabled(true);
            } catch (const EDBEngineError& e) {
                l_warning->SetColor(clWhite);
                l_warning->SetFontSize(8);
                l_warning->SetFontColor(clRed);
                l_warning->SetCaption(ShortString<255>(QStringLiteral("ERROR! ") + e.Message()).qstr());
                DB_LOGIN->Params().clear();
            }
        }
    } catch (...) {
        Application->MessageBox(QStringLiteral("         Unable to continue.\r\n    Main form does not exist!\r\n"
                                               "            Halting system.\r\nContact System Administrator."),
                                QStringLiteral("Application Error"), MB_OK | MB_ICONEXCLAMATION);
        Halt(0);
    }
    Screen->SetCursor(crDefault);
}

void TF_Login::b_cancelClick(QObject*) { Halt(0); }

void TF_Login::Timer1Timer(QObject*) { Close(); }

void TF_Login::FormClose(QObject*, TCloseAction* Action) {
    *Action = caFree;
    // Lets the splash window's Continue create a new login window next time.
    login_open = false;
}
