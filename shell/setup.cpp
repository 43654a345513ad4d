#include "setup.h"

#include "varproc.h"

using namespace vey;

TF_Setup::TF_Setup(TComponent* owner) : TForm(owner) {}

TF_Setup::~TF_Setup() {
    // Freed by its opener after the modal run, also after a failure: the
    // next choice must create a new screen.
    setup_open = false;
}

void TF_Setup::FormCreate(QObject*) { setup_open = true; }

void TF_Setup::FormClose(QObject*, TCloseAction*) { setup_open = false; }
