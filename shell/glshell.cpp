// glshell: the application shell of the General Ledger.

#include "forms/forms.h"
#include "reg.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "sdimain.h"
#include "varproc.h"
#include "win/inifiles.h"

using namespace vey;

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    try {
        required_dlls[SEARCH_DLL].required_version = 2.0;
        InitRequiredDlls();
        // The database alias of the login, the setup screen and the search.
        alias_name = TIniFile(QStringLiteral("C:\\WINDOWS\\VEY.INI"))
                         .ReadString(QStringLiteral("Database"), QStringLiteral("AliasName"), QStringLiteral("VEY"));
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
