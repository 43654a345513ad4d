#include "setup.h"

#include "db/engine.h"
#include "forms/dialogs.h"
#include "info.h"
#include "rtl/exceptions.h"
#include "sdimain.h"
#include "varproc.h"

using namespace vey;

std::array<bool, 5> setup_changed{};

namespace {

// The value line of the update: the text column for items 1 to 3, the real
// column for the journal number.
constexpr int SaveSetLine = 3;

// The company code goes into the statements' text as the schema name, so
// it must be a plain identifier before anything runs; a failed check is an
// engine error like any other and takes the same road to the user.
void CheckCompany() { engine::CheckPlainIdentifier(company.qstr(), QStringLiteral("company code")); }

}  // namespace

TF_Setup::TF_Setup(TComponent* owner) : TForm(owner) {}

TF_Setup::~TF_Setup() {
    // Freed by its opener after the modal run, also after a failure: the
    // next choice must create a new screen.
    setup_open = false;
}

void TF_Setup::FormCreate(QObject*) {
    // Just below the main window's bar.
    SetBounds(2, 80, 637, 355);
    DB_SETUP->SetAliasName(alias_name.qstr());
    DB_SETUP->Params().append(QStringLiteral("USER NAME=") + user_name.qstr());
    DB_SETUP->Params().append(QStringLiteral("PASSWORD=") + user_password.qstr());
    q_load->SQL()[LoadSchemaLine] = company.qstr();
    q_save->SQL()[SaveSchemaLine] = company.qstr();
    setup_open = true;
}

void TF_Setup::loadControls() {
    CheckCompany();
    // The rows come in the order of the result; a move past the last row
    // stays on it, so a short result repeats its last row.
    q_load->Open();
    cbx_data_access->SetItemIndex(q_load->Fields(1)->AsString() == QLatin1String("Live") ? 0 : 1);
    filled_[1] = true;
    q_load->Next();
    cbx_out_of_bal->SetItemIndex(q_load->Fields(1)->AsString() == QLatin1String("No") ? 0 : 1);
    filled_[2] = true;
    q_load->Next();
    cbx_year_end->SetItemIndex(q_load->Fields(1)->AsString() == QLatin1String("No") ? 0 : 1);
    filled_[3] = true;
    q_load->Next();
    sle_journal_no->SetAsFloat(q_load->Fields(3)->AsFloat());
    filled_[4] = true;
    q_load->Close();
}

void TF_Setup::FormShow(QObject*) {
    if (company == "SLIDE") {
        Screen->SetCursor(crDefault);
        return;
    }
    // The information button belongs to the slide show.
    b_info->setVisible(false);
    try {
        loadControls();
    } catch (const EDBEngineError& e) {
        MessageDlg(QStringLiteral("Table access error on VEY_CONTROL table.\r\n") + e.Message(), mtError, mbOK);
        Screen->SetCursor(crDefault);
    }
    Screen->SetCursor(crDefault);
}

void TF_Setup::FormActivate(QObject*) {
    // Nothing of the bar acts on this screen; whichever window is active
    // next enables what it needs.
    if (!F_SDIMain) return;
    F_SDIMain->VEYNav->SetEnabled(false);
    F_SDIMain->b_freeform->SetEnabled(false);
    F_SDIMain->b_grid->SetEnabled(false);
    F_SDIMain->b_editlist->SetEnabled(false);
    F_SDIMain->b_printersetup->SetEnabled(false);
}

void TF_Setup::userChanged(int item) {
    setup_changed[static_cast<std::size_t>(item)] = true;
    filled_[static_cast<std::size_t>(item)] = true;
}

void TF_Setup::cbx_data_accessChange(QObject*) { userChanged(1); }
void TF_Setup::cbx_out_of_balChange(QObject*) { userChanged(2); }
void TF_Setup::cbx_year_endChange(QObject*) { userChanged(3); }
void TF_Setup::sle_journal_noChange(QObject*) { userChanged(4); }

void TF_Setup::b_okClick(QObject*) {
    if (company == "SLIDE") {
        Close();
        return;
    }
    for (int item = 1; item <= 4; ++item) {
        const auto i = static_cast<std::size_t>(item);
        if (!setup_changed[i] || !filled_[i]) continue;
        if (item == 4) {
            q_save->SQL()[SaveSetLine] = QStringLiteral("SET REAL_NUM = :rnum");
            q_save->ParamByName(QStringLiteral("rnum"))->SetAsFloat(sle_journal_no->AsFloat());
        } else {
            q_save->SQL()[SaveSetLine] = QStringLiteral("SET ALPHANUM = :alpha");
            TComboBox* box = item == 1 ? cbx_data_access : item == 2 ? cbx_out_of_bal : cbx_year_end;
            q_save->ParamByName(QStringLiteral("alpha"))->SetAsString(box->Text());
            // The new mode holds from here on, also when its row fails.
            if (item == 1) data_access = box->Text();
        }
        q_save->ParamByName(QStringLiteral("ctrl"))->SetAsInteger(item);
        try {
            CheckCompany();
            q_save->ExecSQL();
        } catch (const EDBEngineError& e) {
            MessageDlg(QStringLiteral("Update failed on field %1.\r\n").arg(item) + e.Message(), mtError, mbOK);
            return;
        }
    }
    Close();
}

void TF_Setup::b_closeClick(QObject*) { Close(); }

void TF_Setup::b_infoClick(QObject*) { ShowInformation(QStringLiteral("Setup Information"), memo_setup); }

void TF_Setup::FormClose(QObject*, TCloseAction*) {
    // The close action stays hide: the opener frees the window.
    setup_open = false;
}
