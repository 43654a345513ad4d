/*
 * Runs the main window: its menu items and buttons open the other windows, pass clicks on to the
 * maintenance screen, or start outside programs. Small windows and the setup screen run modally
 * and are freed here, while the maintenance screen stays open beside the main window. Shared flags
 * such as reg_open, tab_unit_open and setup_open are tested together with the matching global
 * pointer before a window is reused. The window list comes from SEARCH.DLL, loaded only for the
 * length of one call.
 */
#include "sdimain.h"

#include "forms/menus.h"
#include "forms/printers.h"
#include "forms/stdctrls.h"
#include "info.h"
#include "infoinfo.h"
#include "reg.h"
#include "rpt.h"
#include "setup.h"
#include "tab_unit.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "varproc.h"
#include "win/winexec.h"

#include <QPointer>

using namespace vey;

namespace {

// Sets the hourglass for the length of an action, also when it fails.
class HourGlass {
public:
    HourGlass() { Screen->SetCursor(crHourGlass); }
    ~HourGlass() { Screen->SetCursor(crDefault); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Shows a window of the shell modally and frees it afterwards, also after
// a failure.
template <class F>
void runModal(F*& reference) {
    // Covers creation and the modal run; a TInfoFrame window already restores the default cursor
    // in its FormShow.
    HourGlass cursor;
    F* form = nullptr;
    try {
        form = NewForm<F>(Application);
        // Set before the modal run, so the global pointer is valid while the window is open; it is
        // null again on both ways out.
        reference = form;
        form->ShowModal();
    } catch (...) {
        delete form;
        reference = nullptr;
        throw;
    }
    delete form;
    reference = nullptr;
}

using TGetFormFromList = TForm* (*)(TForm* owner, window_list* list, bool* closeFlag);

}  // namespace

TF_SDIMain::TF_SDIMain(TComponent* owner) : TForm(owner) {}

void TF_SDIMain::FormCreate(QObject*) {
    SetBounds(2, 0, 637, 79);
    sdimain_open = true;
}

void TF_SDIMain::FormShow(QObject*) {
    // The splash may already be gone, so both the flag and the pointer are tested.
    if (reg_open && F_Reg) F_Reg->Show();
}

void TF_SDIMain::FormPaint(QObject*) {
    // The splash stays in front of the main window until it closes.
    if (reg_open && F_Reg) {
        F_Reg->Show();
        F_Reg->activateWindow();
    }
}

void TF_SDIMain::FormClose(QObject*, TCloseAction* Action) {
    sdimain_open = false;
    *Action = caFree;
}

void TF_SDIMain::PrinterSetup1Click(QObject*) { PrinterSetupDialog1->Execute(); }
void TF_SDIMain::b_printersetupClick(QObject*) { PrinterSetupDialog1->Execute(); }

void TF_SDIMain::Exit1Click(QObject*) { Halt(0); }
void TF_SDIMain::b_exitClick(QObject*) { Halt(0); }

void TF_SDIMain::TabUnit1Click(QObject*) {
    HourGlass cursor;
    // There is never more than one maintenance screen.
    if (tab_unit_open && FGL_sourcecode)
        FGL_sourcecode->SetWindowState(wsNormal);
    else
        Application->CreateForm(FGL_sourcecode);
    FGL_sourcecode->Show();
}

void TF_SDIMain::InfoUnit1Click(QObject*) { runModal(F_infoinfo); }

void TF_SDIMain::b_editlistClick(QObject*) { runModal(F_rpt); }

void TF_SDIMain::SetupUnit1Click(QObject*) {
    HourGlass cursor;
    if (setup_open && F_Setup) {
        F_Setup->SetWindowState(wsNormal);
    } else {
        Application->CreateForm(F_Setup);
    }
    // Both branches end in the modal run and the delete below. TF_Setup's destructor clears
    // setup_open, so the next choice creates a new screen.
    TF_Setup* form = F_Setup;
    try {
        form->ShowModal();
    } catch (...) {
        delete form;
        F_Setup = nullptr;
        throw;
    }
    delete form;
    F_Setup = nullptr;
}

void TF_SDIMain::SalesPitch1Click(QObject*) { WinExec(QStringLiteral("write.exe saleptch.wri"), SW_SHOWMAXIMIZED); }
void TF_SDIMain::Brochure1Click(QObject*) { WinExec(QStringLiteral("write.exe tessbro.wri"), SW_SHOWMAXIMIZED); }
void TF_SDIMain::OrderForm1Click(QObject*) { WinExec(QStringLiteral("write.exe ordrform.wri"), SW_SHOWMAXIMIZED); }

void TF_SDIMain::b_freeformClick(QObject*) {
    // Forms are ordered by latest activity, so with the main window in front, index 1 is the
    // window used just before. The click is passed on only if that is the maintenance screen.
    if (Screen->FormCount() >= 2 && tab_unit_open && Screen->Forms(1) == FGL_sourcecode)
        FGL_sourcecode->b_freeformClick(this);
}

void TF_SDIMain::b_gridClick(QObject*) {
    if (Screen->FormCount() >= 2 && tab_unit_open && Screen->Forms(1) == FGL_sourcecode)
        FGL_sourcecode->b_gridClick(this);
}

void TF_SDIMain::b_CloseActiveFormClick(QObject*) {
    // With fewer than two forms there is nothing behind the main window to close.
    if (Screen->FormCount() >= 2) Screen->Forms(1)->Close();
}

void TF_SDIMain::BitBtn1Click(QObject*) {
    ShowInformation(QStringLiteral("SDI Menu Panel Information"), sdimemo);
}

void TF_SDIMain::b_selectwindowClick(QObject*) {
    HourGlass cursor;
    const std::uint16_t library = LoadDll(ShortString<255>(dll_dir.str() + "SEARCH.DLL"));
    // Handles below 32 are error codes in the 16-bit Windows convention, so nothing was loaded and
    // nothing needs freeing.
    if (library < 32) return;
    // Frees the library on every way out from here, including the exception for a missing export,
    // so the function pointer must not outlive this method.
    struct Release {
        std::uint16_t handle;
        ~Release() { FreeLibrary(handle); }
    } release{library};

    auto getFormFromList = reinterpret_cast<TGetFormFromList>(GetProcAddress(library, "GetFormFromList"));
    if (!getFormFromList) throw Exception(QStringLiteral("Wrong version of \"Search.DLL\" !"));
    if (Screen->FormCount() < 2) return;

    window_list list{};
    // The list has room for 51 windows; the most recently active are kept.
    const int count = std::min(Screen->FormCount(), WindowListCapacity);
    // With 60 open forms the count is 51 and forms 0 to 50 are listed; with three it is 3.
    list.count = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) list.windows[i] = Screen->Forms(i);

    bool closeFlag = false;
    TForm* chosen = getFormFromList(this, &list, &closeFlag);
    // Null means the user cancelled, and closeFlag then carries no answer.
    if (!chosen) return;
    if (closeFlag) {
        chosen->Close();
    } else {
        chosen->SetWindowState(wsNormal);
        chosen->Show();
    }
}
