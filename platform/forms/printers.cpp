/*
 * Owns the program's one QPrinter and lets the user change it: Execute first asks the dialog seam
 * for an answer and opens Qt's print dialog on that same printer only when there is none.
 */
#include "forms/printers.h"

#include "forms/dialogs.h"
#include "forms/formreader.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace vey {

// Made on the first call, so the QApplication has to exist by then; the static pointer keeps
// ownership, and callers must not delete it.
QPrinter* Printer() {
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
    return printer.get();
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* owner)
    : QObject(owner ? owner->Object() : nullptr), TComponent(owner) {}

bool TPrinterSetupDialog::Execute() {
    const QString title = QStringLiteral("Printer Setup");
    if (const auto answer = dialogseam::Answer(title, QString(), {{QStringLiteral("OK"), mrOk}, {QStringLiteral("Cancel"), mrCancel}}, 0))
        return *answer == mrOk;
    QPrintDialog dialog(Printer(), QApplication::activeWindow());
    dialog.setWindowTitle(title);
    // Setting up the printer prints nothing: no page range or copies.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

VEY_REGISTER_NONVISUAL(TPrinterSetupDialog);

}  // namespace vey
