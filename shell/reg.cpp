#include "reg.h"

#include "varproc.h"

using namespace vey;

TF_Reg::TF_Reg(TComponent* owner) : TForm(owner) {}

void TF_Reg::FormCreate(QObject*) { reg_open = true; }

void TF_Reg::FormClose(QObject*, TCloseAction* Action) {
    reg_open = false;
    *Action = caFree;
}
