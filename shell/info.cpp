/*
 * Fills and shows the shell's information window modally, then frees it, while the shared frame
 * class resets the cursor on show and moves focus from the memo to OK.
 */
#include "info.h"

#include "forms/stdctrls.h"
#include "varproc.h"

using namespace vey;

TInfoFrame::TInfoFrame(TComponent* owner) : TForm(owner) {}

void TInfoFrame::FormShow(QObject*) { Screen->SetCursor(crDefault); }

void TInfoFrame::infomemoEnter(QObject*) { b_ok->setFocus(); }

void TInfoFrame::FormClose(QObject*, TCloseAction*) {
    // Hidden only: the opener frees the window.
}

TF_info::TF_info(TComponent* owner) : TInfoFrame(owner) {}

void ShowInformation(const QString& title, TMemo* hiddenMemo) {
    Screen->SetCursor(crHourGlass);
    TF_info* form = nullptr;
    try {
        form = NewForm<TF_info>(Application);
        F_info = form;
        // A null memo gives an empty text, so the window still opens under its title.
        form->infomemo->SetLines(hiddenMemo ? hiddenMemo->Lines() : QStringList());
        form->SetCaption(title);
        form->ShowModal();
    } catch (...) {
        Screen->SetCursor(crDefault);
        delete form;
        F_info = nullptr;
        throw;
    }
    Screen->SetCursor(crDefault);
    delete form;
    F_info = nullptr;
}
