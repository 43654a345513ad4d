// The platform's message dialog and the application's message box, with the
// seam that lets whole-program tests answer them.
//
// When VEY_DIALOG_LOG names a file, every box is appended to it as one line
// (title, tab, text with CR and LF written as \r and \n, tab, the buttons
// joined by commas) and answered at once: with the next name of the
// comma-separated VEY_DIALOG_ANSWERS, or else with its default button.
// Without the variable the real dialog shows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vey {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal results of forms and dialogs.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// Shows the platform's message dialog: its title follows its kind
// ("Warning", "Error", "Information", "Confirm"), its buttons come in the
// order Yes, No, OK, Cancel; Yes and OK are default buttons; Cancel answers
// Escape and the close command. Returns the modal result of the button.
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);

// Flags of the application's message box (as the platform's MessageBox).
enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The message box with a caption and flags; returns IDOK, IDYES… .
int MessageBox(const QString& text, const QString& caption, unsigned flags);

namespace dialogseam {

// One button of a box: its name as the seam writes it ("OK", "Cancel",
// "Yes", "No", "Abort", "Retry", "Ignore") and the result it gives.
struct Button {
    QString name;
    int result;
};

// When the seam is active, records the box and returns the answer's result;
// otherwise returns nothing and the caller shows the real box.
std::optional<int> Answer(const QString& title, const QString& text, const QList<Button>& buttons,
                          int defaultIndex);

// In-process tests: a hook that sees every box instead of the real dialog.
// It returns the index of the button pressed.
using Hook = std::function<int(const QString& title, const QString& text, const QStringList& buttons,
                               int defaultIndex)>;
void SetHook(Hook hook);

}  // namespace dialogseam

}  // namespace vey
