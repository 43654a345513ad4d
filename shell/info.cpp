#include "info.h"

#include "forms/stdctrls.h"
#include "varproc.h"

using namespace vey;

TF_info::TF_info(TComponent* owner) : TForm(owner) {}

void TF_info::FormShow(QObject*) { Screen->SetCursor(crDefault); }

void TF_info::infomemoEnter(QObject*) { b_ok->setFocus(); }

void TF_info::FormClose(QObject*, TCloseAction*) {
    // Hidden only: the opener frees the window.
}

void ShowInformation(const QString& title, TMemo* hiddenMemo) {
    Screen->SetCursor(crHourGlass);
    TF_info* form = nullptr;
    try {
        form = NewForm<TF_info>(Application);
        F_info = form;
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
