#include "sdimain.h"

#include "reg.h"
#include "varproc.h"

using namespace vey;

TF_SDIMain::TF_SDIMain(TComponent* owner) : TForm(owner) {}

void TF_SDIMain::FormCreate(QObject*) { sdimain_open = true; }

void TF_SDIMain::FormShow(QObject*) {
    // Showing the main window brings up the splash.
    if (reg_open && F_Reg) F_Reg->Show();
}

void TF_SDIMain::FormClose(QObject*, TCloseAction* Action) {
    sdimain_open = false;
    *Action = caFree;
}
