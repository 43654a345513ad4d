/*
 * Closes the window on OK; ShowModal's caller then frees it.
 */
#include "infoinfo.h"

using namespace vey;

TF_infoinfo::TF_infoinfo(TComponent* owner) : TInfoFrame(owner) {}

void TF_infoinfo::b_okClick(QObject*) { Close(); }
