// The printer and the printer setup dialog.
//
// The program has one printer, Printer(), which the setup dialog sets up
// and printing uses. The dialog is the system's print dialog titled
// "Printer Setup": the user picks the printer and its settings.
//
// Under the message-box seam (VEY_DIALOG_LOG, see dialogs.h) the dialog is
// not shown: it is logged with the title "Printer Setup", no text and the
// buttons OK and Cancel, and answered as the seam says.
#pragma once

#include "rtl/classes.h"

#include <QObject>

class QPrinter;

namespace vey {

// The program's printer.
QPrinter* Printer();

class TPrinterSetupDialog : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(TComponent* owner);

    // Shows the dialog modally over the active window; true when the user
    // accepted the settings, false when he cancelled.
    bool Execute();
};

}  // namespace vey
