#include "tab_unit.h"

#include "varproc.h"

using namespace vey;

TFGL_sourcecode::TFGL_sourcecode(TComponent* owner) : TForm(owner) {}

void TFGL_sourcecode::FormCreate(QObject*) { tab_unit_open = true; }

void TFGL_sourcecode::FormClose(QObject*, TCloseAction* Action) {
    tab_unit_open = false;
    *Action = caFree;
}

void TFGL_sourcecode::b_freeformClick(QObject*) {}
void TFGL_sourcecode::b_gridClick(QObject*) {}
