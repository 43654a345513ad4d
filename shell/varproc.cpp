#include "varproc.h"

#include "forms/dialogs.h"
#include "rtl/system.h"
#include "win/inifiles.h"

#include <cmath>

using namespace vey;

ShortString<40> user_name;
ShortString<40> user_password;
ShortString<40> company;
ShortString<40> alias_name;
ShortString<40> data_access;
ShortString<40> interface_style;
ShortString<255> dll_dir;

TF_SDIMain* F_SDIMain = nullptr;
TF_Reg* F_Reg = nullptr;
TF_Login* F_Login = nullptr;
TFGL_sourcecode* FGL_sourcecode = nullptr;
TF_Setup* F_Setup = nullptr;
TF_rpt* F_rpt = nullptr;
TF_infoinfo* F_infoinfo = nullptr;
TF_info* F_info = nullptr;
TF_Srch_Source_Code* F_Srch_Source_Code = nullptr;

bool sdimain_open = false;
bool reg_open = false;
bool login_open = false;
bool tab_unit_open = false;
bool setup_open = false;

required_dll required_dlls[RequiredDllCount] = {
    {ShortString<8>("SEARCH"), 0, 0, 0.0, dll_passed},
};

bool dll_error = false;
TGetDLLVersion dll_version_entry = nullptr;

namespace {

// The version check accepts a distance strictly below this, held in
// extended precision.
const long double DllVersionTolerance = 0.009L;

void showError(const QString& msg) { MessageDlg(msg, mtError, mbOK, 0); }

QString statusMessage(const required_dll& dll, std::uint16_t loadResult) {
    const QString name = dll.name.qstr();
    switch (dll.status) {
    case dll_not_loaded: {
        QString msg = QStringLiteral("Unable to access ") + name + QStringLiteral(".DLL !") + QStringLiteral("\r\n");
        if (dll_dir.blank()) msg += QStringLiteral("No path specified in your INI-File.") + QStringLiteral("\r\n");
        msg += QStringLiteral("Windows DLL error # ") + QString::number(loadResult) + QStringLiteral(".");
        return msg;
    }
    case dll_unverified:
        return QStringLiteral("Unable to verify ") + name + QStringLiteral(".DLL version!");
    case dll_incompatible:
        return QStringLiteral("Incompatible ") + name + QStringLiteral(".DLL version!") + QStringLiteral("\r\n") +
               QStringLiteral("Version ") + QString::number(dll.required_version, 'g', 15) +
               QStringLiteral(" required.");
    default:
        return {};
    }
}

}  // namespace

void InitRequiredDlls() {
    // First, so the release at program end is in place whatever happens.
    AddExitProc(FreeRequiredDlls);

    dll_dir = TIniFile(QStringLiteral("C:\\WINDOWS\\VEY.INI")).ReadString(QStringLiteral("Path"), QStringLiteral("DLLDir"), QString());

    std::uint16_t loadResults[RequiredDllCount] = {};
    for (int i = 0; i < RequiredDllCount; ++i) {
        required_dll& dll = required_dlls[i];
        ShortString<255> path = dll_dir.str() + dll.name.str() + ".DLL";
        const std::uint16_t r = LoadDll(path);
        dll.module_handle = r;
        loadResults[i] = r;
        if (r < 32) {
            dll.status = dll_not_loaded;
            continue;
        }
        ++dll.usage_count;
        dll_version_entry = reinterpret_cast<TGetDLLVersion>(GetProcAddress(r, "GetDLLVersion"));
        if (!dll_version_entry) {
            // Stays loaded and counted; FreeRequiredDlls releases it.
            dll.status = dll_unverified;
            continue;
        }
        const long double version = dll_version_entry();
        const long double distance = std::fabs(version - static_cast<long double>(dll.required_version));
        // A NaN fails the comparison and so counts as incompatible.
        if (!(distance < DllVersionTolerance)) dll.status = dll_incompatible;
        FreeLibrary(dll.module_handle);
        if (dll.usage_count > 0) --dll.usage_count;
    }

    for (int i = 0; i < RequiredDllCount; ++i) {
        if (required_dlls[i].status == dll_passed) continue;
        showError(statusMessage(required_dlls[i], loadResults[i]));
        dll_error = true;
    }

    if (dll_error) {
        showError(QStringLiteral("Errors accured with one or more required DLLs.\r\nContact your system administrator! Halting System!"));
        FreeRequiredDlls();
        Halt(0);
    }
}

void FreeRequiredDlls() {
    dll_version_entry = nullptr;
    for (required_dll& dll : required_dlls) {
        while (dll.usage_count > 0) {
            FreeLibrary(dll.module_handle);
            --dll.usage_count;
        }
    }
}

std::uint16_t LoadDll(const ShortString<79>& path) {
    const std::uint16_t r = LoadLibrary(path.qstr());
    if (r < 32) {
        showError(QStringLiteral("Cannot load ") + QLatin1Char('"') + path.qstr() + QLatin1Char('"') +
                  QStringLiteral(" !") + QStringLiteral("\r\n") + QStringLiteral("Error #") + QString::number(r));
    }
    return r;
}

void ReleaseDll(const ShortString<8>& name) {
    for (required_dll& dll : required_dlls) {
        if (dll.name == name && dll.usage_count > 0) {
            FreeLibrary(dll.module_handle);
            --dll.usage_count;
        }
    }
}
