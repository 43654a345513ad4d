// Drives the source code search dialog from inside a test: the dialog is
// modal, so what the user does is queued before the call and runs once the
// dialog shows. Only platform types are used, so the same driver works on
// the program's dialog and on the one inside SEARCH.DLL.
#pragma once

#include "forms/forms.h"

#include <functional>

namespace searchtest {

// The caption the dialog shows.
inline const char* const Caption = "Search By Source Code";

// Runs act once on the dialog when it is shown modally (within 5 s, else
// the test fails and the dialog is cancelled). act must end the dialog.
void whenSearchShows(std::function<void(vey::TForm*)> act);

[[noreturn]] void failMissing(const char* name);

// The dialog's component of that name and type; fails the test when missing.
template <class T>
T* part(vey::TForm* dialog, const char* name) {
    T* c = dialog->Find<T>(QString::fromLatin1(name));
    if (!c) failMissing(name);
    return c;
}

// What the user does, done as the user does it.
void typeLocate(vey::TForm* dialog, const QString& text);
void clickButton(vey::TForm* dialog, const char* name);
void pressKey(vey::TForm* dialog, int key);
// The current code of the list (empty without rows or while closed).
QString currentCode(vey::TForm* dialog);
// The codes the grid shows, top to bottom.
QStringList shownCodes(vey::TForm* dialog);

}  // namespace searchtest
