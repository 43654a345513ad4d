/*
 * Leads from the splash window to the login, then closes the splash. The flag reg_open, set on
 * creation and cleared on close, is what the main window checks before it brings the splash
 * forward.
 */
#include "reg.h"

#include "forms/stdctrls.h"
#include "forms/timers.h"
#include "login.h"
#include "rtl/system.h"
#include "varproc.h"

using namespace vey;

TF_Reg::TF_Reg(TComponent* owner) : TForm(owner) {}

void TF_Reg::FormCreate(QObject*) { reg_open = true; }

void TF_Reg::b_continueClick(QObject*) {
    // An open login window is reused, not created twice.
    if (!login_open) {
        try {
            Application->CreateForm(F_Login);
        } catch (...) {
            Application->MessageBox(QStringLiteral("Unable to create Login form!\r\n           Halting system.\r\n"
                                                   "Contact System Administrator."),
                                    QStringLiteral("Application Error"), MB_OK | MB_ICONEXCLAMATION);
            Halt(0);
        }
    }
    F_Login->Show();
    Close();
}

void TF_Reg::FormClose(QObject*, TCloseAction* Action) {
    *Action = caFree;
    reg_open = false;
}
