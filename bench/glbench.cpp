// glbench: the development program. It runs the source code maintenance
// screen stand-alone as its main window, with the search dialog of the
// unit Srch inside the program, and the login values preset instead of a
// login window.
//
// Settings. The user name and the password that the presets hand on come
// from the section [Bench] of VEY.INI in the Windows directory (the same
// file whose [Path] DLLDir names the search library's directory):
//
//     [Bench]
//     UserName=CLERK
//     Password=...
//
// Either missing gives the empty text; the program has no built-in value
// for them. The company is the slide show "SLIDE", so neither is ever used
// to log in: they only travel in the search block. Keep the file readable
// by its owner only (chmod 600) when it holds a real password; glbench
// never shows or logs it.

#include "forms/forms.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "tab_unit.h"
#include "varproc.h"
#include "win/inifiles.h"

using namespace vey;

int main(int argc, char** argv) {
    InitPlatform(argc, argv);

    const TIniFile ini(QStringLiteral("C:\\WINDOWS\\VEY.INI"));
    user_name = ini.ReadString(QStringLiteral("Bench"), QStringLiteral("UserName"), QString());
    user_password = ini.ReadString(QStringLiteral("Bench"), QStringLiteral("Password"), QString());
    company = "SLIDE";
    alias_name = "abced";
    data_access = "Live";

    try {
        required_dlls[SEARCH_DLL].required_version = 2.0;
        InitRequiredDlls();
        Application->SetTitle(QStringLiteral("Tessaly"));
        // The first form created is the main window; the program lives as
        // long as it does.
        Application->CreateForm(FGL_sourcecode);
        Application->Run();
    } catch (const EAbort&) {
        // The silent abort ends the program normally.
    } catch (const std::exception& e) {
        HandleUnhandledException(e);
    }
    Halt(0);
}
