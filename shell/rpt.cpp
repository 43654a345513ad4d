#include "rpt.h"

#include "forms/stdctrls.h"

using namespace vey;

TF_rpt::TF_rpt(TComponent* owner) : TForm(owner) {}

void TF_rpt::FormShow(QObject*) { Screen->SetCursor(crDefault); }

void TF_rpt::infomemoEnter(QObject*) { b_ok->setFocus(); }

void TF_rpt::b_okClick(QObject*) { Close(); }

void TF_rpt::FormClose(QObject*, TCloseAction*) {
    // Hidden only: the opener frees the window.
}
