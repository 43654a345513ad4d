// glshell: the application shell of the General Ledger.

#include "forms/forms.h"
#include "reg.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "varproc.h"

using namespace vey;

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    try {
        required_dlls[SEARCH_DLL].required_version = 2.0;
        InitRequiredDlls();
        Application->SetTitle(QStringLiteral("Tessaly - Main Project"));
        Application->CreateForm(F_SDIMain);
        Application->CreateForm(F_Reg);
        Application->Run();
    } catch (const EAbort&) {
        // The silent abort ends the program normally.
    } catch (const std::exception& e) {
        HandleUnhandledException(e);
    }
    Halt(0);
}
