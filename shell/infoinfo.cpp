#include "infoinfo.h"

#include "forms/stdctrls.h"

using namespace vey;

TF_infoinfo::TF_infoinfo(TComponent* owner) : TForm(owner) {}

void TF_infoinfo::FormShow(QObject*) { Screen->SetCursor(crDefault); }

void TF_infoinfo::infomemoEnter(QObject*) { b_ok->setFocus(); }

void TF_infoinfo::b_okClick(QObject*) { Close(); }

void TF_infoinfo::FormClose(QObject*, TCloseAction*) {
    // Hidden only: the opener frees the window.
}
