/*
 * Closes the window on OK; runModal then frees it.
 */
#include "rpt.h"

using namespace vey;

TF_rpt::TF_rpt(TComponent* owner) : TInfoFrame(owner) {}

void TF_rpt::b_okClick(QObject*) { Close(); }
